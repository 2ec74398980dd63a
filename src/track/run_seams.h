#pragma once

#include <functional>
#include <vector>

namespace game {

class Requirement;
struct BlockerInfo;

// What the track driver hands to parts of the run that come later: the start popup (through the
// popup manager) and the run's goals. Each is empty until its part fills it in; the driver then
// skips that step.
struct RunSeams {
  // Opens the start popup, store-open not allowed, with the level number, the run's goals and
  // the style's obstacles. Until it is set nothing opens and the driver of the game starts play.
  std::function<void(int level, const std::vector<Requirement*>& goals,
                     const std::vector<const BlockerInfo*>& blockers)>
      openStartPopup;
  // The run's goals: the requirements of the goal controller.
  std::function<std::vector<Requirement*>()> runGoals;
};

}  // namespace game
