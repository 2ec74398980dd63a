#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "platform/purchase_button.h"

namespace game {

// The plainer catalogue row: all it does is hand its product to the store's button and turn the
// button on.
class ShopItemUIv2 : public engine::Component {
 public:
  std::string productId;  // designer-set
  engine::Ref<platform::PurchaseButton> purchaseButton;

  void OnCreate() override;
};

}  // namespace game
