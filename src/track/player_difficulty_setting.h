#pragma once

#include "core/data_asset.h"

namespace game {

// The runner's values for one difficulty: how fast it starts, how fast it may get, how quickly it
// accelerates, how much a hit slows it, and its health and shields at the start of a run.
struct PlayerDifficultySetting : DataAsset {
  float startSpeed = 0;
  float maxSpeed = 0;
  float speedIncrease = 0;
  float onObstacleHitSpeedModifier = 0;
  int startHealth = 0;
  int startShield = 0;
};

}  // namespace game
