/*
 * Draws one entry through the shared random helper and returns it by value.
 */
#include "progression/loot_table.h"

#include "core/extension_methods.h"

namespace game {

ItemAmount LootTable::GetRandomItem() const {
  return ExtensionMethods::Random(items);
}

}  // namespace game
