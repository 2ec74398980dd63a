#pragma once

#include <string>
#include <vector>

#include "progression/item_amount.h"

namespace game {

class Item;

// A bundle the shop sells: what it grants, in order, and its price when bought with an item of
// the game. A bundle sold for real money carries the store's product identifier as its id.
struct ShopItem {
  std::string id;
  std::vector<ItemAmount> items;
  std::string purchaseText;       // the bundle's name in the success message
  const Item* payWith = nullptr;  // none for a bundle only sold for real money
  int price = 0;
};

}  // namespace game
