#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "progression/power_upgrade.h"
#include "progression/upgrade_image.h"

namespace engine {
class Entity;
}

namespace game {

// A strip of marks, one per upgrade step, the bought ones coloured as such.
class UnlockedUpgradesUI : public engine::Component {
 public:
  // Designer-set.
  const engine::EntityTemplate* itemPrefab = nullptr;  // holds an UpgradeImage
  engine::Ref<engine::Entity> itemParent;

  std::vector<engine::Ref<UpgradeImage>> images;
  std::vector<PowerUpgrade> upgrades;

  // A locked mark per step, then the bought ones unlocked.
  void Init(const std::vector<PowerUpgrade>& steps);
  void UpdateUI();
};

}  // namespace game
