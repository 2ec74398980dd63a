#pragma once

#include <string>
#include <vector>

#include "core/color_scheme.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "platform/easing.h"
#include "platform/walk_grid.h"
#include "world/area_state.h"
#include "world/interactable_state.h"

namespace game {
class LootTable;
class UpgradeManager;
}  // namespace game

namespace content {

// What island.json holds: the island's grid, its areas with what stands in them, where the
// character starts and how the camera looks at it. The scene builder turns it into entities.
struct IslandContent {
  enum class Tile { Water, Sand, Ground, Wall };
  enum class Kind { Obstacle, Box, Altar };

  struct Interactable {
    Kind kind = Kind::Obstacle;
    std::string key;
    platform::GridCell cell;
    int cost = 0;  // artifacts; altars cost nothing
    std::string confirmationHeader;
    std::string confirmation;  // "{0}" stands for the cost
    std::string shape;         // how an obstacle looks: rock, log, pillar, statue
    engine::Vec3 rotation;     // where an obstacle or a box lid turns to, in degrees
    float duration = 1;
    platform::Ease ease = platform::Ease::InOutCubic;
    bool removeAfter = false;
    const game::LootTable* lootTable = nullptr;  // boxes
    game::UpgradeManager* tree = nullptr;        // altars
    std::string title;                           // altars
  };

  struct Area {
    std::string key;
    std::string name;
    char mark = 0;  // its letter in the area map
    game::AreaState state = game::AreaState::LOCKED;
    std::vector<Interactable> interactables;
  };

  int width = 0;
  int height = 0;
  float cellSize = 1;
  std::vector<Tile> tiles;      // row by row from y = 0, x fastest
  std::vector<int> areaOfCell;  // index into areas, or -1
  std::vector<Area> areas;
  platform::GridCell start;
  float walkSpeed = 4;  // cells per second

  // Where a camera stands and what it looks at.
  struct Pose {
    engine::Vec3 position;
    engine::Vec3 lookAt;
  };
  struct Camera {
    Pose playing;    // where the player looks from; drags and zooms start here
    Pose start;      // where the arrival's glide to the playing pose begins
    Pose zoomedOut;  // the zoom button's view of the whole island
    float fieldOfView = 60;
    float blendTime = 1;       // between virtual cameras, seconds
    float transitionTime = 1;  // of a glide to the start pose
    // The box a dragged or zoomed camera stays in.
    engine::Vec3 limitsMin, limitsMax;
    float dragSpeed = 0.05f;  // world units per pixel dragged
    float zoomSpeed = 2;      // world units per wheel notch
  } camera;

  // The clouds over every area that starts locked: one every `spacing` cells of the area, at
  // `height`, scaled a little differently each so the cover looks natural.
  struct Fog {
    float delay = 1;
    int spacing = 3;
    float height = 3;
    engine::Vec3 size{5, 2, 5};
    engine::Color color{0.95f, 0.96f, 0.98f, 0.9f};
  } fog;

  // The altar's step buttons: background Primary when buyable, Secondary when not, Third when
  // bought; texts Primary or Secondary.
  game::ColorScheme upgradeButtonColors;
  game::ColorScheme upgradeTextColors;

  struct Dice {
    int min = 1;
    int max = 6;
    int rolls = 5;
    float timeBetweenRolls = 0.1f;
    int coinCost = 1;
    // The sprite of face k at k - 1; without them the faces show as numbers.
    std::vector<std::string> faces;
  } dice;

  // Where a cell's centre lies on the ground plane.
  engine::Vec3 CellCentre(platform::GridCell cell) const {
    return {static_cast<float>(cell.x) * cellSize, 0, static_cast<float>(cell.y) * cellSize};
  }
  Tile TileAt(platform::GridCell cell) const { return tiles[Index(cell)]; }
  int AreaAt(platform::GridCell cell) const { return areaOfCell[Index(cell)]; }
  size_t Index(platform::GridCell cell) const {
    return static_cast<size_t>(cell.y) * static_cast<size_t>(width) + static_cast<size_t>(cell.x);
  }
};

}  // namespace content
