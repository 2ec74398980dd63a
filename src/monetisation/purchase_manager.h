#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "monetisation/shop_item.h"
#include "platform/purchases.h"

namespace game {

// Where every purchase ends, for real money or for coins: the bundle is looked up by identifier,
// the open popup closed, the player told, and the bundle's items added to the inventory.
class PurchaseManager : public Singleton<PurchaseManager> {
 public:
  std::vector<ShopItem> shopItems;  // designer-set

  const std::vector<ShopItem>& GetShopItems() const { return shopItems; }
  // The first bundle with that id, or none.
  const ShopItem* FindShopItem(std::string_view id) const;

  // A purchase the store completed: grants the bundle of the product's identifier, titled with
  // the product's own title. False, with an error in the log, when no bundle has that id.
  bool ProcessItemPurchase(const platform::Product& product);
  // A purchase for an item of the game: false, with nothing spent, when the price is not covered
  // or no bundle is listed under the bundle's id; otherwise the price is paid and the listed
  // bundle granted.
  bool ProcessItemPurchase(const ShopItem& shopItem);
  // Why the price of a bundle sold for an item of the game cannot be paid now, with the real
  // figures ("Not enough coins: 400 needed, 250 held."); empty while it can.
  std::string Shortfall(const ShopItem& shopItem) const;

 private:
  bool ProcessPurchase(std::string_view productId, const std::string& successTitle);
};

}  // namespace game
