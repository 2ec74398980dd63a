/*
 * Builds a small shop scene for tests to derive from and adds short helpers for reading what it
 * shows. The constructor creates the inventory first, then the popup, notification and purchase
 * components on entities of one runtime, and last fills the simulated store. A test buys
 * something, steps frames, and reads the outcome from the inventory, the open popup, the
 * notification on screen or the recorded updates. The popup and notification templates are members
 * of the fixture, and the components hold pointers to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "monetisation/purchase_manager.h"
#include "platform/notification_widget.h"
#include "platform/simulated_purchases.h"
#include "progression/inventory_fixture.h"
#include "ui/confirmation_popup.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"

namespace game::testing {

// A shop scene: the inventory on a fresh device, the popup manager with its confirmation, the
// notifications, the purchase manager, and a store selling two products. Every change of an
// amount is recorded as "key amount", in order.
class ShopTest : public InventoryTest {
 protected:
  ShopTest() {
    inventory = &CreateInventory();
    // Subscribed after CreateInventory, so amounts set while the inventory is being built are not
    // recorded. An item with key "rolls" that changes to 3 adds "rolls 3".
    ItemManager::OnItemUpdated.Subscribe(nullptr, [this](Item& item) {
      updates.push_back(item.key + " " + std::to_string(item.GetAmount()));
    });
    engine::Entity& canvas = runtime.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>().sortOrder = 50;
    engine::Entity& ui = runtime.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &canvas;
    popups = &ui.AddComponent<UIManager>();
    // The template is declared further down but already exists here, because members are
    // initialised before the constructor body runs.
    popups->confirmationPopupPrefab = &confirmationTemplate;
    engine::Entity& toasts = runtime.CreateEntity("Notifications");
    notifications = &toasts.AddComponent<NotificationHandler>();
    notifications->parent = &toasts.AddComponent<engine::Canvas>();
    // Loops over the addresses of the six prefab fields, so one assignment points them all at the
    // same template. Notifications of different kinds are therefore told apart by their text.
    for (const engine::EntityTemplate** look :
         {&notifications->infoNotificationPrefab, &notifications->successNotificationPrefab,
          &notifications->warningNotificationPrefab, &notifications->errorNotificationPrefab,
          &notifications->alertNotificationPrefab, &notifications->helpNotificationPrefab}) {
      *look = &toastTemplate;
    }
    shop = &runtime.CreateEntity("Shop").AddComponent<PurchaseManager>();
    purchases.SetCatalogue({{"starter_pack", "Starter pack", "0.99 EUR", 100},
                            {"rolls_pack", "Pack of rolls", "1.99 EUR", 3}});
  }

  // Without the last two arguments the bundle has no paying item and a price of 0.
  static ShopItem Bundle(std::string id, std::vector<ItemAmount> items,
                         const Item* payWith = nullptr, int price = 0) {
    return {std::move(id), std::move(items), "the bundle", payWith, price};
  }
  // The result of GetItem is dereferenced directly, so the item must be one the inventory holds.
  int Amount(const Item& item) { return inventory->GetItem(item)->GetAmount(); }
  // The title and message of the notification on screen, or "none".
  std::string Shown() const {
    const platform::NotificationWidget* note = notifications->Notification();
    return note ? note->Title() + "|" + note->Message() : "none";
  }
  // Null when no popup is open, so callers check the result before using it.
  ConfirmationPopup* OpenConfirmation() const {
    engine::Entity* popup = popups->OpenPopupEntity();
    return popup ? popup->GetComponent<ConfirmationPopup>() : nullptr;
  }
  // Twenty frames make one second of simulated time (20 * 0.05).
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.05f);
  }

  // Runs when the template is instantiated. It creates one child per label, picture and button and
  // stores its component in the popup's matching field.
  static void BuildConfirmation(engine::Entity& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<ConfirmationPopup>();
    popup.headerTextUI = &root.CreateChild("Header").AddComponent<engine::Text>();
    popup.confirmationTextUI = &root.CreateChild("Text").AddComponent<engine::Text>();
    popup.costTextUI = &root.CreateChild("Cost").AddComponent<engine::Text>();
    popup.spriteRenderer = &root.CreateChild("Icon").AddComponent<engine::Image>();
    popup.confirmButton = &root.CreateChild("Confirm").AddComponent<engine::Button>();
    popup.cancelButton = &root.CreateChild("Cancel").AddComponent<engine::Button>();
  }

  engine::EntityTemplate confirmationTemplate{"Confirmation", BuildConfirmation};
  engine::EntityTemplate toastTemplate{
      "Toast", [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
  // A popup without the confirmation component, for cases where something else is open.
  engine::EntityTemplate plainPopup{"Popup", [](engine::Entity& root) {
                                      root.AddComponent<engine::RectTransform>();
                                      root.AddComponent<CustomPopup>();
                                    }};
  ItemManager* inventory;
  UIManager* popups;
  NotificationHandler* notifications;
  PurchaseManager* shop;
  platform::SimulatedPurchases& purchases = platform::SimulatedPurchases::Get();
  std::vector<std::string> updates;
};

}  // namespace game::testing
