#pragma once

#include <vector>

#include "progression/item.h"
#include "progression/loot_chance.h"

namespace game {

// A loot box: an item the player holds like any other, opened from the chest button. Its table is
// shuffled onto the covered slots of the box-opening popup, and the player uncovers rewardsToOpen
// of them.
class Box : public Item {
 public:
  std::vector<LootChance> lootTable;  // designer-filled
  int rewardsToOpen = 1;

  int RewardsToOpen() const { return rewardsToOpen; }
  // A shuffled copy of the table (the shared shuffle); the asset's own table keeps its order.
  std::vector<LootChance> RandomizeTable() const;
};

}  // namespace game
