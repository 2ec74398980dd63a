/*
 * Puts one notification on screen from a template picked by kind, and forgets it when the widget
 * reports that it is complete. Text given as one string is cut into title and message first, then
 * goes the same way as text given in two parts. The reference to the shown widget doubles as the
 * busy flag: while it is set, a request returns before anything is created.
 */
#include "ui/notification_handler.h"

#include <utility>

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"

namespace game {

NotificationHandler::SplitText NotificationHandler::Split(std::string_view text) {
  const size_t firstBar = text.find('|');
  if (firstBar == std::string_view::npos) return {text, {}};
  // "Gold|+5|x" gives the title "Gold" and the message "+5". Without a second bar find returns
  // npos, and substr then takes the whole rest.
  std::string_view rest = text.substr(firstBar + 1);
  return {text.substr(0, firstBar), rest.substr(0, rest.find('|'))};
}

void NotificationHandler::ShowNotification(TypeNotification noteType, std::string_view text) {
  const SplitText parts = Split(text);
  ShowNotification(noteType, std::string(parts.title), std::string(parts.message));
}

void NotificationHandler::ShowNotification(TypeNotification noteType, std::string title,
                                           std::string message) {
  if (notification) return;
  const engine::EntityTemplate* prefab = GetPrefab(noteType);
  if (!prefab) throw engine::InvalidOperationError("No notification template for its kind");
  engine::Entity* under = parent ? &parent->GetEntity() : nullptr;
  engine::Entity& created = GetRuntime().Instantiate(*prefab, under);
  platform::NotificationWidget* widget = created.GetComponent<platform::NotificationWidget>();
  if (!widget) {
    // The entity already exists here, so it is destroyed before the throw; otherwise it would stay
    // in the scene with nothing tracking it.
    GetRuntime().Destroy(created);
    throw engine::InvalidOperationError("Notification template has no notification widget");
  }
  notification = widget;
  widget->Launch(type, position, duration, std::move(title), std::move(message));
  // The callback goes through a Ref tested before use, as the widget may complete after the
  // handler is gone.
  widget->SetOnComplete([self = engine::Ref<NotificationHandler>(this)] {
    if (self) self->notification.Reset();
  });
}

const engine::EntityTemplate* NotificationHandler::GetPrefab(TypeNotification noteType) const {
  switch (noteType) {
    case TypeNotification::INFO:
      return infoNotificationPrefab;
    case TypeNotification::SUCCESS:
      return successNotificationPrefab;
    case TypeNotification::WARNING:
      return warningNotificationPrefab;
    case TypeNotification::ERROR:
      return errorNotificationPrefab;
    case TypeNotification::ALERT:
      return alertNotificationPrefab;
    case TypeNotification::HELP:
      break;
  }
  return helpNotificationPrefab;
}

}  // namespace game
