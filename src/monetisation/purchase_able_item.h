#pragma once

#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/object.h"
#include "monetisation/purchase_manager.h"
#include "monetisation/shop_item.h"

namespace game {

// A button that buys a bundle for an item of the game, once the player confirms the price.
class PurchaseAbleItem : public engine::Component {
 public:
  std::string productId;           // designer-set
  const ShopItem* item = nullptr;  // the manager's bundle of that id, found on the first frame
  engine::Ref<PurchaseManager> manager;
  engine::Ref<engine::Button> purchaseButton;
  bool attempted = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TryPurchase();
  void FinishPurchase();
};

}  // namespace game
