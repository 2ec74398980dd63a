#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event.h"

namespace platform {

// One thing the store sells for real money, as its catalogue describes it.
struct Product {
  std::string id;
  std::string title;      // localized
  std::string priceText;  // localized, currency included
  double payout = 0;      // how much of its item the product stands for, to show beside it
};

// The in-app purchase service as the game sees it: a catalogue looked up by product identifier,
// and purchases that the store answers later, on the main thread, with exactly one of its two
// events per purchase it accepted. The game never confirms, restores or validates a purchase.
class Purchases {
 public:
  // ticket: what Purchase() returned for the purchase.
  using PurchaseEvent = engine::Event<uint64_t, const Product&>;

  virtual ~Purchases() = default;

  // The current runtime's service.
  static Purchases& Get();

  // The product of that identifier, or none.
  virtual const Product* FindProduct(std::string_view productId) const = 0;
  // Asks the store to sell the product; the ticket names the purchase in the events. 0 when the
  // store refuses at once (an unknown product, or another purchase still waiting for its answer).
  virtual uint64_t Purchase(std::string_view productId) = 0;

  // The player paid: raised once per completed purchase.
  PurchaseEvent purchaseCompleted;
  // The player backed out, or the store declined; nothing was paid.
  PurchaseEvent purchaseCancelled;
};

}  // namespace platform
