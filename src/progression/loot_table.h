#pragma once

#include <vector>

#include "core/data_asset.h"
#include "progression/item_amount.h"

namespace game {

// A reward table that gives one entry drawn uniformly: what a world reward box grants.
class LootTable : public DataAsset {
 public:
  std::vector<ItemAmount> items;  // designer-filled

  const std::vector<ItemAmount>& GetItems() const { return items; }
  // One entry drawn with the engine's generator; the table must not be empty.
  ItemAmount GetRandomItem() const;
};

}  // namespace game
