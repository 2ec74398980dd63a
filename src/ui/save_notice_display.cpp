/*
 * Polls every frame and hands over one pending notice once no notification is showing.
 */
#include "ui/save_notice_display.h"

#include "core/save_notices.h"
#include "ui/notification_handler.h"

namespace game {

void SaveNoticeDisplay::OnFrame() {
  if (!SaveNotices::HasPending()) return;
  NotificationHandler* notifications = NotificationHandler::Instance();
  if (!notifications || notifications->Notification()) return;
  // Taken only after the checks above, as ShowNotification would drop it while another is up.
  if (std::optional<std::string> text = SaveNotices::Take()) {
    notifications->ShowNotification(TypeNotification::ALERT, "Saved progress", *text);
  }
}

}  // namespace game
