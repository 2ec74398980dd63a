#pragma once

namespace game {

class Item;

// One reward entry of a box's table: so many of an item. Despite the name it carries no
// probability; the box shuffles its table onto the slots.
struct LootChance {
  Item* item = nullptr;
  int amount = 0;
};

}  // namespace game
