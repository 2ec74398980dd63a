#pragma once

#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "monetisation/shop_item.h"
#include "platform/purchase_button.h"

namespace game {

// A row of the store's catalogue: a real-money bundle with the store's title and price, the
// row's picture, and the payout beside a bonus picture when the row has one.
class ShopItemUI : public engine::Component {
 public:
  // Designer-set.
  std::string icon;
  std::string bonusIcon;
  std::string bonus;
  std::string productId;
  engine::Ref<platform::PurchaseButton> purchaseButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> bonusText;
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> iconRenderer;
  engine::Ref<engine::Image> itemIconRenderer;

  // Shows the bundle: its id is the product the purchase button buys.
  void Init(const ShopItem& shopItem);
  // Fills the labels from the store's catalogue; a product the store does not sell leaves them.
  void UpdateUI();

  // A payout as the row shows it: the shortest decimal form, 500 for 500.0.
  static std::string FormatPayout(double payout);
};

}  // namespace game
