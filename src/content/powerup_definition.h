#pragma once

#include <cstdint>
#include <string>

#include "core/color_scheme.h"

namespace game {
class Item;
class UpgradeManager;
}  // namespace game

namespace content {

enum class PowerupKind : uint8_t { HEART_REGENERATION, MAGNET, SLOW_TIME };

// One power-up of a run as powerups.json describes it: the effect's authored values and the
// button on the run overlay that drives it.
struct PowerupDefinition {
  std::string id;
  PowerupKind kind = PowerupKind::MAGNET;
  std::string name;
  game::Item* item = nullptr;
  game::UpgradeManager* upgrades = nullptr;  // none buys nothing
  float duration = 0;
  float cooldown = 10;
  float heartsToRegenerate = 0;  // heart regeneration only
  float scale = 0;               // slow time only
  float aberrationScale = 1;     // slow time only
  game::ColorScheme colors;
  std::string button;  // the button's path in the run overlay's layout
};

// The attraction volume the magnet power-up switches on around the runner, and how the pickups
// it meets fly to the runner.
struct MagnetVolume {
  float radius = 0;
  float speed = 0;          // units per second
  float unfollowAfter = 0;  // seconds a pickup follows the runner
};

}  // namespace content
