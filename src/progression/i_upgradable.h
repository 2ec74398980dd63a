#pragma once

#include <vector>

#include "progression/power_upgrade.h"

namespace game {

// A component an upgrade tree improves. ApplyUpgrades applies, in order, each bought step;
// ApplyUpgrade applies one step by its index, ignoring indices the component does not know.
class IUpgradable {
 public:
  virtual ~IUpgradable() = default;
  virtual void ApplyUpgrades(const std::vector<PowerUpgrade>& upgrades) {
    for (const PowerUpgrade& upgrade : upgrades) {
      if (upgrade.unlocked) ApplyUpgrade(upgrade);
    }
  }
  virtual void ApplyUpgrade(const PowerUpgrade& upgrade) = 0;
};

}  // namespace game
