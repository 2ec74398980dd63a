/*
 * Links a widget button to the store. A press requests the product and keeps the returned ticket;
 * the store's later answer is matched against that ticket, which is then cleared, and passed on as
 * completed or failed. Presses are heard only while enabled, store answers until destruction.
 */
#include "platform/purchase_button.h"

#include "engine/entity.h"

namespace platform {

void PurchaseButton::OnCreate() {
  button_ = GetComponent<engine::Button>();
  Purchases& store = Purchases::Get();
  store.purchaseCompleted.Subscribe(this, &PurchaseButton::Store_OnPurchaseCompleted);
  store.purchaseCancelled.Subscribe(this, &PurchaseButton::Store_OnPurchaseCancelled);
}

void PurchaseButton::OnEnable() {
  if (engine::Button* button = button_.Get()) {
    // Removing first leaves a single listener, so one click cannot press twice.
    button->onClick.RemoveListener(this, &PurchaseButton::Press);
    button->onClick.AddListener(this, &PurchaseButton::Press);
  }
}

void PurchaseButton::OnDisable() {
  if (engine::Button* button = button_.Get())
    button->onClick.RemoveListener(this, &PurchaseButton::Press);
}

void PurchaseButton::OnDestroy() {
  Purchases& store = Purchases::Get();
  store.purchaseCompleted.Unsubscribe(this, &PurchaseButton::Store_OnPurchaseCompleted);
  store.purchaseCancelled.Unsubscribe(this, &PurchaseButton::Store_OnPurchaseCancelled);
}

bool PurchaseButton::Purchase() {
  if (!IsActiveAndEnabled() || IsWaiting()) return false;
  // Relies on the store answering later: an answer raised inside this call would find the new
  // ticket not yet stored and be dropped.
  ticket_ = Purchases::Get().Purchase(productId);
  return ticket_ != 0;
}

void PurchaseButton::Store_OnPurchaseCompleted(uint64_t ticket, const Product& product) {
  // The store's events reach every subscribed button, so other tickets are ignored. An idle button
  // holds 0, which must not match.
  if (ticket == 0 || ticket != ticket_) return;
  // Cleared before the event, so a listener may start the next purchase at once.
  ticket_ = 0;
  onPurchaseComplete.Invoke(product);
}

void PurchaseButton::Store_OnPurchaseCancelled(uint64_t ticket, const Product& product) {
  if (ticket == 0 || ticket != ticket_) return;
  ticket_ = 0;
  onPurchaseFailed.Invoke(product);
}

}  // namespace platform
