#pragma once

#include <vector>

#include "goals/requirement.h"

namespace game {

// The record of one finished run, shown by the end screens.
struct GameData {
  std::vector<Requirement*> CompletedRequirements;  // empty for a lost run
  float Distance = 0;
  int Score = 0;
  int Coins = 0;
  int Stars = 0;  // nothing fills it
};

}  // namespace game
