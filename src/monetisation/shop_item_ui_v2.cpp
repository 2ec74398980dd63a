/*
 * Passes the product id on once, at creation; later changes are not forwarded.
 */
#include "monetisation/shop_item_ui_v2.h"

namespace game {

void ShopItemUIv2::OnCreate() {
  platform::PurchaseButton* button = purchaseButton.Get();
  if (!button) return;
  button->productId = productId;
  button->SetEnabled(true);
}

}  // namespace game
