/*
 * Pins down the scene name check: "world" matches anywhere in any letter case, while "IslandLevel"
 * matches but its lowercase form does not.
 */
#include "ui/world_map_scene.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(WorldMapSceneTest, TheIslandAndAnyNameHoldingWorldAreTheWorldMap) {
  for (const char* name : {"IslandLevel", "WorldMap", "world", "MyWORLDScene"}) {
    EXPECT_TRUE(IsWorldMapScene(name)) << name;
  }
  for (const char* name : {"", "RunLevel", "StartScreen", "islandlevel", "Wor ld"}) {
    EXPECT_FALSE(IsWorldMapScene(name)) << name;
  }
}

}  // namespace
}  // namespace game
