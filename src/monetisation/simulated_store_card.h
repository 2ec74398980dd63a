#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/object.h"
#include "engine/text.h"
#include "platform/purchases.h"

namespace game {

// The simulated store's question to the player: while a purchase waits for its answer, a card
// says plainly that no money is involved and lets the player confirm or back out.
class SimulatedStoreCard : public engine::Component {
 public:
  // Designer-set: the card, hidden while nothing waits, and its labels.
  engine::Ref<engine::Entity> card;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Text> productText;
  engine::Ref<engine::Text> priceText;

  void Confirm();
  void Cancel();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  // Hides the card at once, so the press after an answer reaches what lies behind it.
  void Purchases_OnAnswered(uint64_t ticket, const platform::Product& product);

  uint64_t shownTicket_ = 0;  // the purchase the card shows, 0 for none
};

}  // namespace game
