#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/canvas.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "platform/notification_widget.h"
#include "ui/type_notification.h"

namespace game {

// Shows short messages over the game that go away by themselves, one at a time: a message asked
// for while another is on screen is dropped, not queued.
class NotificationHandler : public Singleton<NotificationHandler> {
 public:
  // Designer-set: a template per kind, each holding a NotificationWidget on its root.
  const engine::EntityTemplate* infoNotificationPrefab = nullptr;
  const engine::EntityTemplate* successNotificationPrefab = nullptr;
  const engine::EntityTemplate* warningNotificationPrefab = nullptr;
  const engine::EntityTemplate* errorNotificationPrefab = nullptr;
  const engine::EntityTemplate* alertNotificationPrefab = nullptr;
  const engine::EntityTemplate* helpNotificationPrefab = nullptr;
  engine::Ref<engine::Canvas> parent;
  float duration = 3;
  platform::NotificationAnimation type = platform::NotificationAnimation::SlideFromTop;
  platform::NotificationPosition position = platform::NotificationPosition::TopCenter;

  // "Title|Message": the text before the first bar is the title, the text up to a second bar the
  // message. A text without a bar is all title.
  void ShowNotification(TypeNotification noteType, std::string_view text);
  void ShowNotification(TypeNotification noteType, std::string title, std::string message);
  void ShowInfo(std::string_view text) { ShowNotification(TypeNotification::INFO, text); }
  void ShowSuccess(std::string_view text) { ShowNotification(TypeNotification::SUCCESS, text); }
  void ShowWarning(std::string_view text) { ShowNotification(TypeNotification::WARNING, text); }
  void ShowError(std::string_view text) { ShowNotification(TypeNotification::ERROR, text); }
  void ShowAlert(std::string_view text) { ShowNotification(TypeNotification::ALERT, text); }
  void ShowHelp(std::string_view text) { ShowNotification(TypeNotification::HELP, text); }

  // The help template serves HELP and any value outside the six kinds.
  const engine::EntityTemplate* GetPrefab(TypeNotification noteType) const;

  // The notification on screen, or none.
  platform::NotificationWidget* Notification() const { return notification.Get(); }

  struct SplitText {
    std::string_view title;
    std::string_view message;
  };
  static SplitText Split(std::string_view text);

 private:
  engine::Ref<platform::NotificationWidget> notification;
};

}  // namespace game
