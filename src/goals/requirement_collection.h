#pragma once

#include <vector>

#include "core/data_asset.h"
#include "goals/requirement.h"

namespace game {

// One alternative set of level goals of a difficulty preset.
struct RequirementCollection : DataAsset {
  std::vector<Requirement*> requirements;
};

}  // namespace game
