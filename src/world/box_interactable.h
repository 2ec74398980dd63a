#pragma once

#include "engine/entity_template.h"
#include "engine/task.h"
#include "world/rotation_interactable.h"

namespace game {

class LootTable;

// A reward box on the world map: opening it grants one draw of its loot table, shows the reward
// in a popup and turns the lid.
class BoxInteractable : public RotationInteractable {
 public:
  static constexpr const char* REWARD_TITLE = "Reward!";

  // Designer-set.
  const engine::EntityTemplate* rewardPopup = nullptr;  // holds a LevelupPopup
  const LootTable* lootTable = nullptr;

 protected:
  // Grants and shows the reward as the interaction starts, then plays the turn.
  engine::Task InteractInternal() override;
};

}  // namespace game
