#pragma once

#include "engine/component.h"
#include "platform/purchases.h"

namespace game {

// Hands what the store's buttons bought to the purchase manager; content binds it to their
// purchase-complete events.
class ShopListener : public engine::Component {
 public:
  void OnPurchaseComplete(const platform::Product& product);
};

}  // namespace game
