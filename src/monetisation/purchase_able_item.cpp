/*
 * Ties a button to one bundle: creation finds the manager and the button, the first frame resolves
 * the bundle, and enabling binds the press. A press only opens a confirmation; the purchase runs
 * in its callback, which looks the bundle up again by id and reports the outcome as a
 * notification.
 */
#include "monetisation/purchase_able_item.h"

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "progression/item.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"

namespace game {

void PurchaseAbleItem::OnCreate() {
  manager = GetRuntime().FindComponent<PurchaseManager>();
  purchaseButton = GetComponent<engine::Button>();
}

void PurchaseAbleItem::OnFirstFrame() {
  if (productId.empty()) {
    engine::Log::Warning("No product ID entered");
    return;
  }
  PurchaseManager* shop = manager.Get();
  item = shop ? shop->FindShopItem(productId) : nullptr;
  if (!item) engine::Log::Error("PRODUCT WITH ID " + productId + " NOT FOUND");
}

void PurchaseAbleItem::OnEnable() {
  engine::Button* button = purchaseButton.Get();
  if (!button) return;
  // Clearing first keeps repeated enabling from stacking listeners, so one press asks once. It
  // also drops listeners that other code put on this button.
  button->onClick.RemoveAllListeners();
  if (!productId.empty()) button->onClick.AddListener(this, &PurchaseAbleItem::TryPurchase);
}

void PurchaseAbleItem::OnDisable() {
  if (engine::Button* button = purchaseButton.Get()) button->onClick.RemoveAllListeners();
}

void PurchaseAbleItem::TryPurchase() {
  // Without its bundle there is no price to ask for; the first frame has said why.
  if (!item || !manager) return;
  // Rearmed for the new confirmation; otherwise a second purchase from the same button would be
  // ignored.
  attempted = false;
  UIManager* popups = UIManager::Instance();
  if (!popups) return;
  popups->ShowStoreConfirmation("Purchase", "Continue purchase?", static_cast<float>(item->price),
                                true, item->payWith ? item->payWith->GetIcon() : std::string(),
                                [self = engine::Ref<PurchaseAbleItem>(this)] {
                                  // The popup can outlive this component, so the callback goes
                                  // through a Ref and does nothing once the component is gone.
                                  if (self) self->FinishPurchase();
                                });
}

void PurchaseAbleItem::FinishPurchase() {
  // A confirmation delivered twice buys once, because the flag is set before the purchase runs.
  if (attempted) return;
  attempted = true;
  PurchaseManager* shop = manager.Get();
  const ShopItem* bundle = shop ? shop->FindShopItem(productId) : nullptr;
  const bool bought = bundle && shop->ProcessItemPurchase(*bundle);
  NotificationHandler* notifications = NotificationHandler::Instance();
  if (!notifications) return;
  if (bought) {
    notifications->ShowSuccess("Purchase successful");
    return;
  }
  // A refused purchase changed nothing, so the balance now is the one that fell short.
  const std::string shortfall = bundle ? shop->Shortfall(*bundle) : std::string();
  // Empty also when the manager or the bundle is missing, so there are no figures to show.
  if (shortfall.empty()) {
    notifications->ShowAlert("Purchase failed");
  } else {
    notifications->ShowNotification(TypeNotification::ALERT, "Purchase failed", shortfall);
  }
}

}  // namespace game
