#pragma once

#include <string>

#include "core/data_asset.h"

namespace game {

// What an obstacle model shows in the start popup and plays when it shatters. Shared by the
// model's Blocker and the style's ObstacleChance.
struct BlockerInfo : DataAsset {
  std::string icon;       // sprite id
  std::string onDestroy;  // audio clip id
};

}  // namespace game
