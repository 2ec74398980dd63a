#pragma once

#include <functional>
#include <vector>

#include "progression/power_upgrade.h"

namespace game {

class Requirement;
struct BlockerInfo;

// What the track driver hands to parts of the run that come later: the start popup (through the
// popup manager), the run's goals and the upgrade tree. Each is empty until its part fills it in;
// the driver then skips that step.
struct RunSeams {
  // Opens the start popup, store-open not allowed, with the level number, the run's goals and
  // the style's obstacles. Until it is set nothing opens and the driver of the game starts play.
  std::function<void(int level, const std::vector<Requirement*>& goals,
                     const std::vector<const BlockerInfo*>& blockers)>
      openStartPopup;
  // The run's goals: the requirements of the goal controller.
  std::function<std::vector<Requirement*>()> runGoals;
  // The bought steps of the upgrade tree that applies to the runner and the cube input.
  std::function<std::vector<PowerUpgrade>()> boughtUpgrades;
};

}  // namespace game
