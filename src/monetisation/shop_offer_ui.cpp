/*
 * Copies a bundle's name, pictures and price into the offer's widgets, and its id into the buying
 * component, which looks the bundle up by it on its first frame.
 */
#include "monetisation/shop_offer_ui.h"

#include <string>

#include "progression/item.h"

namespace game {

void ShopOfferUI::Init(const ShopItem& shopItem) {
  if (engine::Image* image = iconRenderer.Get(); image && !shopItem.items.empty()) {
    image->sprite = shopItem.items.front().item->GetIcon();
  }
  if (engine::Text* label = titleText.Get()) label->text = shopItem.purchaseText;
  // A bundle without a paying item leaves the previous cost picture in place.
  if (engine::Image* image = costIconRenderer.Get(); image && shopItem.payWith) {
    image->sprite = shopItem.payWith->GetIcon();
  }
  if (engine::Text* label = priceText.Get()) label->text = std::to_string(shopItem.price);
  if (PurchaseAbleItem* buy = purchaseItem.Get()) buy->productId = shopItem.id;
}

}  // namespace game
