#pragma once

#include <string>

namespace game {

// One row of the run's tally: picked-up amount under a key of CollectableKeys.
struct CollectableCount {
  std::string CollectableKey;
  int Amount = 0;
};

}  // namespace game
