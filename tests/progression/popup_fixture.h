#pragma once

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "inventory_fixture.h"
#include "platform/notification_widget.h"
#include "ui/custom_popup_opener.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"

namespace game::testing {

// The inventory on a fresh device, the popup manager over its popup canvas, and success
// notifications, as a world map scene has them.
class PopupTest : public InventoryTest {
 protected:
  PopupTest() {
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    engine::Entity& canvas = runtime.CreateEntity("PopupCanvas");
    engine::Canvas& popupCanvas = canvas.AddComponent<engine::Canvas>();
    engine::Entity& parent = canvas.CreateChild("PopupParent");
    parent.AddComponent<engine::RectTransform>().Stretch();
    engine::Entity& ui = runtime.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &parent;
    popups = &ui.AddComponent<UIManager>();
    notifications = &runtime.CreateEntity("notifications").AddComponent<NotificationHandler>();
    notifications->parent = &popupCanvas;
    notifications->successNotificationPrefab = &toast;
  }

  // The store holds the true amount; every look-up reads it.
  void Give(const Item& item, int amount) { Store(item.key, amount); }
  int Held(const Item& item) { return ItemManager::Instance()->GetItem(item)->amount; }
  void Seconds(float seconds) {
    for (int frames = static_cast<int>(seconds / 0.05f + 0.5f); frames > 0; --frames) {
      runtime.Step(0.05f);
    }
  }
  const platform::NotificationWidget* Notification() const { return notifications->Notification(); }

  UIManager* popups = nullptr;
  NotificationHandler* notifications = nullptr;
  engine::EntityTemplate toast{
      "Toast", [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
};

}  // namespace game::testing
