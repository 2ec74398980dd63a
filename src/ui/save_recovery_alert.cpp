/*
 * Raises one alert with the scene's message on the first frame, if there is a notification
 * handler.
 */
#include "ui/save_recovery_alert.h"

#include "ui/notification_handler.h"

namespace game {

void SaveRecoveryAlert::OnFirstFrame() {
  if (NotificationHandler* notifications = NotificationHandler::Instance()) {
    notifications->ShowNotification(TypeNotification::ALERT, "Saved progress", message);
  }
}

}  // namespace game
