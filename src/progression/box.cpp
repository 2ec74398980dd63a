#include "progression/box.h"

#include "core/extension_methods.h"
#include "engine/log.h"

namespace game {

std::vector<LootChance> Box::RandomizeTable() const {
  std::vector<LootChance> shuffled = lootTable;
  ExtensionMethods::Shuffle(shuffled);
  // Whether the shuffled list is the asset's own: never, so the table keeps its designed order.
  engine::Log::Debug("False");
  return shuffled;
}

}  // namespace game
