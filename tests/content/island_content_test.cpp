/*
 * Checks the shipped content from two sides. The first test loads it unchanged and asserts what
 * play relies on: water and walls, one open area, obstacles, altars and a box that can be opened.
 * The parameterised test takes one IslandMistake, makes that edit in a copy of the content, loads
 * the copy and compares the error with the file, path and problem the case names. A new loader
 * rule gets its test by adding an entry to the list at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/game_content.h"
#include "content/island_content.h"
#include "content_copy.h"
#include "engine/runtime.h"
#include "progression/box.h"

namespace content {
namespace {

using Tile = IslandContent::Tile;
using Kind = IslandContent::Kind;

// Trees, altars and items come from a single load, so pointers can be compared directly. ASSERT
// guards what later lines build on; EXPECT lets the rest run on and report together.
TEST(IslandContentTest, TheShippedIslandHoldsWhatTheWorldNeeds) {
  engine::Runtime runtime;
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  const IslandContent& island = content->Island();
  EXPECT_GE(island.width, 24);
  EXPECT_GE(island.height, 24);
  // One tile per cell in a flat list: 28 rows of 28 cells make 784. The product is an int, so it
  // is cast to match the unsigned size.
  ASSERT_EQ(island.tiles.size(), static_cast<size_t>(island.width * island.height));
  EXPECT_NE(std::ranges::count(island.tiles, Tile::Water), 0);
  EXPECT_NE(std::ranges::count(island.tiles, Tile::Wall), 0);

  ASSERT_GE(island.areas.size(), 4u);
  // Exactly one area starts open; with none the character would have nowhere to start, since the
  // loader wants the start cell in an unlocked area.
  EXPECT_EQ(std::ranges::count_if(island.areas,
                                  [](const IslandContent::Area& area) {
                                    return area.state == game::AreaState::UNLOCKED;
                                  }),
            1);
  for (const IslandContent::Area& area : island.areas) {
    if (area.state != game::AreaState::LOCKED) continue;
    EXPECT_GE(
        std::ranges::count(area.interactables, Kind::Obstacle, &IslandContent::Interactable::kind),
        1)
        << area.key;
  }

  // Every tree can be bought from somewhere on the island.
  ASSERT_FALSE(content->Trees().empty());
  for (const game::UpgradeManager* tree : content->Trees()) {
    bool found = false;
    for (const IslandContent::Area& area : island.areas) {
      // The && is evaluated before |=, so found turns true at the first altar that holds this very
      // tree, and no later interactable can turn it back.
      for (const IslandContent::Interactable& thing : area.interactables)
        found |= thing.kind == Kind::Altar && thing.tree == tree;
    }
    EXPECT_TRUE(found) << "no altar for a tree";
  }

  // dynamic_cast gives null both for a null pointer and for an item that is not a Box, so the
  // assertion below covers a missing id and a wrong type at once.
  const auto* box = dynamic_cast<const game::Box*>(content->FindItem("box_simple"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(content->Roles().boxSimple, box);
  ASSERT_GE(box->lootTable.size(), 3u);
  EXPECT_GE(box->rewardsToOpen, 1);
  // The size is cast to int so that signed numbers are compared. For a table of three rewards, 1,
  // 2 and 3 pass here and 4 does not.
  EXPECT_LE(box->rewardsToOpen, static_cast<int>(box->lootTable.size()));
  for (const game::LootChance& reward : box->lootTable) EXPECT_NE(reward.item, nullptr);
  // The chest popup names a faulty box by its place among Items(), so that list is the file's.
  std::vector<const game::Item*> seen;
  for (const game::Item* item : content->Items()) {
    // Counted before the item is added, so its first appearance gives 0 and a repeat gives 1.
    EXPECT_EQ(std::ranges::count(seen, item), 0) << item->key << " is listed twice";
    seen.push_back(item);
  }
}

// One small edit of a shipped file, and where and why the loader must refuse it.
struct IslandMistake {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters, digits or underscores.
  const char* name;
  const char* file;
  const char* from;  // must occur exactly once in the shipped file
  // Replaces from. It leaves the JSON readable, so that the refusal comes from a rule about the
  // content and not from the parser.
  const char* to;
  // Where the loader must place the mistake, with list positions counted from 0:
  // /areas/0/interactables/1/cell is the cell of the second interactable of the first area. For a
  // clash between two entries it is the later one.
  const char* path;
  // Only a part of the message; it may stand anywhere in it.
  const char* problem;
};

// Each case breaks one file of a copy of the shipped content.
class IslandMistakeTest : public ::testing::TestWithParam<IslandMistake> {
 protected:
  engine::Runtime runtime;
  ContentCopy copy{"island-content"};
};

// Looks at the error text alone. The place is checked as a prefix and the reason as a substring,
// which leaves the loader free to say more after the path.
TEST_P(IslandMistakeTest, IsRefusedNamingFilePathAndProblem) {
  const IslandMistake& mistake = GetParam();
  copy.Edit(mistake.file, mistake.from, mistake.to);
  const std::string error = copy.LoadError();
  // The first case gives "island.json at /areas/0/key: ". The closing colon and space matter:
  // without them an error at /dice/faces would pass for one at /dice.
  const std::string where = std::string(mistake.file) + " at " + mistake.path + ": ";
  // An empty error fails here too, so a mistake that loads without complaint is caught.
  EXPECT_TRUE(error.starts_with(where)) << error;
  EXPECT_NE(error.find(mistake.problem), std::string::npos) << error;
}

// The shipped island has 28 rows; area 0 is the unlocked landing (A) with a box at [16, 6] and
// altars at [10, 6] and [19, 6]; area 1 is the grove (B) whose obstacles are "rocks" and "log".
INSTANTIATE_TEST_SUITE_P(
    Island, IslandMistakeTest,
    ::testing::Values(
        IslandMistake{"AreaKeyOfThePlayerRecord", "island.json", R"("key": "landing")",
                      R"("key": "player_pos")", "/areas/0/key",
                      "\"player_pos\" is the key of the player's own record"},
        IslandMistake{"InteractableKeyTwiceInAnArea", "island.json", R"("key": "log")",
                      R"("key": "rocks")", "/areas/1/interactables/1/key",
                      "the key \"grove_rocks\" is used twice on the island"},
        IslandMistake{"EmptyInteractableKey", "island.json", R"("key": "driftwood_chest")",
                      R"("key": "")", "/areas/0/interactables/0/key", "an id must not be empty"},
        IslandMistake{"InteractableInAWall", "island.json", R"("cell": [16, 6])",
                      R"("cell": [4, 5])", "/areas/0/interactables/0/cell",
                      "it stands in the water or in a wall"},
        IslandMistake{"InteractableInTheWater", "island.json", R"("cell": [16, 6])",
                      R"("cell": [0, 0])", "/areas/0/interactables/0/cell",
                      "it stands in the water or in a wall"},
        IslandMistake{"InteractableOutsideItsArea", "island.json", R"("cell": [16, 6])",
                      R"("cell": [3, 12])", "/areas/0/interactables/0/cell",
                      "the cell lies outside the area \"landing\""},
        IslandMistake{"TwoInteractablesOnOneCell", "island.json", R"("cell": [10, 6])",
                      R"("cell": [16, 6])", "/areas/0/interactables/1/cell",
                      "something else already stands on this cell"},
        IslandMistake{"TerrainRowTooShort", "island.json", R"("~~~~~~~~~~~::##::~~~~~~~~~~~")",
                      R"("~~~~~~~~~~~::##::~~~~~~~~~~")", "/grid/terrain/1",
                      "every row has 28 cells, this one 27"},
        IslandMistake{"CharacterNotInTheLegend", "island.json", R"("~~~~~~~~:::..##..::::~~~~~~~")",
                      R"("~~~~~~~~:::..##..::?:~~~~~~~")", "/grid/terrain/2",
                      "the character '?' is not in the legend"},
        IslandMistake{"UnknownLootTable", "island.json", R"("lootTable": "beach_chest")",
                      R"("lootTable": "sunken_chest")", "/areas/0/interactables/0/lootTable",
                      "no loot table has the id \"sunken_chest\""},
        IslandMistake{"AltarOfAnUnknownTree", "island.json", R"("tree": "magnet")",
                      R"("tree": "flight")", "/areas/0/interactables/2/tree",
                      "no upgrade tree has the key \"flight\""},
        IslandMistake{"LockedAreaWithoutObstacle", "island.json", R"("state": "UNLOCKED")",
                      R"("state": "LOCKED")", "/areas/0/interactables",
                      "a locked area needs an obstacle"},
        IslandMistake{"StartOnTheWater", "island.json", R"("start": [13, 8])", R"("start": [0, 0])",
                      "/start", "the character must start on free land of an unlocked area"},
        IslandMistake{"PlayingCameraOutsideItsLimits", "island.json", R"("min": [2, 12, -30])",
                      R"("min": [30, 12, -30])", "/camera/limits",
                      "the playing position must lie inside the limits, or the first drag jumps"},
        IslandMistake{"CameraLookingAtItself", "island.json",
                      R"("start": {"position": [27, 100, -60], "lookAt": [27, 0, 27]})",
                      R"("start": {"position": [27, 100, -60], "lookAt": [27, 100, -60]})",
                      "/camera/start/lookAt", "a camera cannot look at the point it stands on"},
        IslandMistake{"DieWithTooFewPictures", "island.json", R"("die_5", "die_6"])", R"("die_5"])",
                      "/dice/faces",
                      "picture k shows face k: a die up to 6 needs as many pictures"},
        IslandMistake{"CloudsWithoutSpacing", "island.json", R"("spacing": 3)", R"("spacing": 0)",
                      "/fog/spacing", "clouds stand at least one cell apart"},
        IslandMistake{"DiceMaxBelowMin", "island.json", R"("max": 6)", R"("max": 0)", "/dice",
                      "a die's faces run from a min of 1 or more up to a max no smaller"},
        IslandMistake{"BoxWithFewerRewardsThanSlots", "items.json",
                      "{ \"item\": \"coin\", \"amount\": 50 }, { \"item\": \"coin\", \"amount\": "
                      "120 },\n        { \"item\": \"free_rolls\", \"amount\": 1 }, { \"item\": "
                      "\"free_rolls\", \"amount\": 2 },\n        { \"item\": \"moves\", "
                      "\"amount\": 6 }, { \"item\": \"artifact\", \"amount\": 1 }",
                      R"({ "item": "coin", "amount": 50 }, { "item": "moves", "amount": 6 })",
                      "/items/2/lootTable",
                      "the box has 2 rewards for the 3 slots of the chest popup"},
        IslandMistake{"BoxOpeningWithNoReward", "items.json", R"("rewardsToOpen": 1)",
                      R"("rewardsToOpen": 0)", "/items/2/rewardsToOpen",
                      "a box opens from 1 up to as many rewards as its table holds"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content
