#pragma once

namespace game {

class Item;

// So many of one item: a shop offer, a loot-table entry, a world reward box. Copied by value; the
// item is the shared data asset.
struct ItemAmount {
  const Item* item = nullptr;
  int quantity = 0;
};

}  // namespace game
