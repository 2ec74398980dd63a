#pragma once

#include <string>

#include "core/data_asset.h"
#include "engine/audio_clip.h"

namespace game {

// What an obstacle model shows in the start popup and plays when it shatters. Shared by the
// model's Blocker and the style's ObstacleChance.
struct BlockerInfo : DataAsset {
  std::string icon;                // sprite id
  engine::AudioClipRef onDestroy;  // none: it shatters silently
};

}  // namespace game
