#pragma once

#include <vector>

#include "core/data_asset.h"
#include "core/difficulty.h"

namespace game {

class Requirement;
struct CubeSpawnSettings;
struct PlayerDifficultySetting;
struct RequirementCollection;

// The preset of one difficulty: the runner's values, alternative track recipes and alternative
// goal sets.
struct DifficultySetting : DataAsset {
  Difficulty difficulty = Difficulty::EASY;
  const PlayerDifficultySetting* playerSettings = nullptr;
  std::vector<const CubeSpawnSettings*> cubeSpawnSettings;
  std::vector<const RequirementCollection*> requirementCollections;

  // The goal list of one collection drawn at random: the collection's own list, not a copy. An
  // empty collection list fails with ArgumentOutOfRangeError.
  const std::vector<Requirement*>& RandomRequirements() const;
};

}  // namespace game
