/*
 * Keeps a card in step with the simulated store's pending purchase. OnFrame compares the pending
 * ticket with the shown one and updates the card only on a change. The player's answer goes to the
 * store, whose completed and cancelled events come back here and hide the card without waiting for
 * the next frame.
 */
#include "monetisation/simulated_store_card.h"

#include "platform/simulated_purchases.h"

namespace game {

void SimulatedStoreCard::Confirm() {
  platform::SimulatedPurchases::Get().Confirm();
}

void SimulatedStoreCard::Cancel() {
  platform::SimulatedPurchases::Get().Cancel();
}

void SimulatedStoreCard::OnEnable() {
  auto& store = platform::SimulatedPurchases::Get();
  store.purchaseCompleted.Subscribe(this, &SimulatedStoreCard::Purchases_OnAnswered);
  store.purchaseCancelled.Subscribe(this, &SimulatedStoreCard::Purchases_OnAnswered);
}

void SimulatedStoreCard::OnDisable() {
  auto& store = platform::SimulatedPurchases::Get();
  store.purchaseCompleted.Unsubscribe(this, &SimulatedStoreCard::Purchases_OnAnswered);
  store.purchaseCancelled.Unsubscribe(this, &SimulatedStoreCard::Purchases_OnAnswered);
}

void SimulatedStoreCard::Purchases_OnAnswered(uint64_t ticket, const platform::Product&) {
  // An answer to some other purchase must not hide the card now showing.
  if (ticket != shownTicket_) return;
  shownTicket_ = 0;
  if (engine::Entity* shown = card.Get()) shown->SetActive(false);
}

void SimulatedStoreCard::OnFrame() {
  const auto& pending = platform::SimulatedPurchases::Get().Pending();
  // Zero means nothing is pending, so a real ticket must not be 0. Going from 0 to 7 fills and
  // shows the card, 7 to 7 does nothing, and 7 to 0 hides it.
  const uint64_t ticket = pending ? pending->ticket : 0;
  if (ticket == shownTicket_) return;
  shownTicket_ = ticket;
  if (pending) {
    if (engine::Text* label = noticeText.Get()) {
      label->text = platform::SimulatedPurchases::NOTICE;
    }
    if (engine::Text* label = productText.Get()) label->text = pending->product.title;
    if (engine::Text* label = priceText.Get()) label->text = pending->product.priceText;
  }
  if (engine::Entity* shown = card.Get()) shown->SetActive(ticket != 0);
}

}  // namespace game
