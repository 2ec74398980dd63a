/*
 * Builds the terrain of the default island map and checks how high and how deep each land tile
 * stands. The fixture's constructor walks the map beside the built tiles and stores each tile's
 * bottom and top by cell; the test then compares every land cell with the eight cells around it. A
 * water cell keeps a box of zeros, so a lookup has to pass IsLand first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/game_content.h"
#include "content/island_content.h"
#include "content/island_terrain.h"
#include "engine/entity.h"
#include "engine/runtime.h"

namespace content {
namespace {

struct Box {
  float bottom, top;
};

// The shipped island's tiles as built, by cell; water has none.
class IslandTerrainTest : public ::testing::Test {
 protected:
  IslandTerrainTest() {
    engine::Entity& island = runtime.CreateEntity("Island");
    BuildTerrain(island, map);
    const engine::Entity* tiles = island.FindChild("Tiles");
    EXPECT_NE(tiles, nullptr);
    if (!tiles) return;
    // The children are matched to cells by order alone: row by row, with water skipped, so this
    // counter moves only on land.
    int next = 0;
    boxes.resize(static_cast<size_t>(map.width * map.height));
    for (int y = 0; y < map.height; ++y) {
      for (int x = 0; x < map.width; ++x) {
        if (map.TileAt({x, y}) == IslandContent::Tile::Water) continue;
        const engine::Transform& tile = tiles->GetChild(next++).GetTransform();
        const float middle = tile.LocalPosition().y, half = tile.LocalScale().y / 2;
        boxes[Index(x, y)] = Box{middle - half, middle + half};
      }
    }
    EXPECT_EQ(next, tiles->ChildCount());
  }
  size_t Index(int x, int y) const { return static_cast<size_t>(y * map.width + x); }
  // The bounds come before TileAt, so a cell beyond the map counts as no land and a tile on the
  // map's edge counts as coast.
  bool IsLand(int x, int y) const {
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           map.TileAt({x, y}) != IslandContent::Tile::Water;
  }

  engine::Runtime runtime;
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  // Refers into content, so it has to be declared after it: members are initialised in the order
  // they stand here.
  const IslandContent& map = content->Island();
  std::vector<Box> boxes;
};

// The eye is always above the land, so of a tile's sides only what rises above its neighbours
// shows: a tile stands from the lowest top around it, and from the sea on the coast.
TEST_F(IslandTerrainTest, EachTileStandsFromTheLowestTopAroundItOrFromTheSeaOnTheCoast) {
  constexpr float SEA = -0.5f;
  int inland = 0, coast = 0;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (!IsLand(x, y)) continue;
      const Box& tile = boxes[Index(x, y)];
      ASSERT_GT(tile.top, tile.bottom) << x << ", " << y;
      EXPECT_GT(tile.top, SEA + 0.4f) << x << ", " << y;
      bool onCoast = false;
      float lowest = tile.top;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!IsLand(x + dx, y + dy)) {
            onCoast = true;
          } else {
            lowest = std::min(lowest, boxes[Index(x + dx, y + dy)].top);
          }
        }
      }
      if (onCoast) {
        EXPECT_FLOAT_EQ(tile.bottom, SEA) << x << ", " << y;
        ++coast;
      } else {
        EXPECT_LE(tile.bottom, lowest + 1e-5f) << x << ", " << y << ": a side would open";
        // With a top of 1 and a lowest neighbour of 0.7 the bottom must be 0.7. With no lower
        // neighbour it may lie from 0.95 to 1, a thin slab.
        EXPECT_GE(tile.bottom, std::min(lowest, tile.top - 0.05f) - 1e-5f) << x << ", " << y;
        ++inland;
      }
    }
  }
  EXPECT_GT(inland, coast) << "most of the island lies inland";
}

}  // namespace
}  // namespace content
