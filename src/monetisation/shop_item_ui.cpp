/*
 * Fills a catalogue row from two sources: title, price and payout come from the platform's
 * product, pictures and bonus text from the row's own fields. Init stores the bundle's id before
 * calling UpdateUI, which finds the product by it.
 */
#include "monetisation/shop_item_ui.h"

#include "engine/log.h"
#include "engine/number_text.h"
#include "platform/purchases.h"

namespace game {

std::string ShopItemUI::FormatPayout(double payout) {
  return engine::ShortestText(payout);
}

void ShopItemUI::Init(const ShopItem& shopItem) {
  productId = shopItem.id;
  if (platform::PurchaseButton* button = purchaseButton.Get()) {
    button->productId = productId;
    button->SetEnabled(true);
  }
  UpdateUI();
}

void ShopItemUI::UpdateUI() {
  const platform::Product* product = platform::Purchases::Get().FindProduct(productId);
  if (!product) {
    engine::Log::Warning("The store sells no product " + productId);
    return;
  }
  if (engine::Text* label = titleText.Get()) label->text = product->title;
  if (engine::Text* label = bonusText.Get()) label->text = bonus;
  if (engine::Text* label = priceText.Get()) label->text = product->priceText;
  if (engine::Image* image = iconRenderer.Get()) image->sprite = icon;
  // The bonus picture decides for both widgets: without one, the picture and the payout are
  // disabled together and keep their old content.
  const bool showsPayout = !bonusIcon.empty();
  if (engine::Image* image = itemIconRenderer.Get()) {
    if (showsPayout) image->sprite = bonusIcon;
    image->SetEnabled(showsPayout);
  }
  if (engine::Text* label = amountText.Get()) {
    if (showsPayout) label->text = FormatPayout(product->payout);
    label->SetEnabled(showsPayout);
  }
}

}  // namespace game
