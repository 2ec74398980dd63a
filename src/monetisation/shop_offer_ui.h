#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "monetisation/purchase_able_item.h"
#include "monetisation/shop_item.h"

namespace game {

// An offer of the store sold for an item of the game: the bundle's picture and name, and its
// price beside the picture of what pays for it, on the priced button that buys it.
class ShopOfferUI : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Image> iconRenderer;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> costIconRenderer;
  engine::Ref<engine::Text> priceText;
  engine::Ref<PurchaseAbleItem> purchaseItem;

  // Shows the bundle, whose id is what the priced button buys; its first item is its picture.
  void Init(const ShopItem& shopItem);
};

}  // namespace game
