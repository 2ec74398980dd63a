/*
 * Checks that WorldSaveData keeps the player record, the player's place, areas and interactables
 * under their own keys in one stored file, "world_state". The tests write through its static
 * calls, then look at what the getters give back or straight into the fixture's memory store, so
 * that both the round trip and the stored JSON are covered. Reads of missing keys, damaged records
 * and refused keys are checked for what they leave behind as much as for what they return.
 */
#include "core/world_save_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/errors.h"
#include "save_layer_fixture.h"
#include "support/logged_errors.h"

namespace {

using game::AreaData;
using game::InteractableData;
using game::PlayerData;
using game::WorldSaveData;
using nlohmann::json;

using WorldSaveDataTest = SaveLayerTest;

TEST_F(WorldSaveDataTest, AFreshDeviceGetsANewPlayerRecordStoredAtOnce) {
  const PlayerData first = WorldSaveData::GetPlayerData();

  EXPECT_EQ(first, PlayerData{});
  // Looks into the store itself, past the getter: the test saves nothing, so the first
  // GetPlayerData call must have written these defaults. The key names and the null are part of
  // the stored form, so a renamed field shows up here.
  EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"currentXP", 0},
                                                            {"recentlyLevelledUp", false},
                                                            {"levelsComplete", 0},
                                                            {"nextLevelSettings", nullptr}}));
  EXPECT_EQ(WorldSaveData::GetPlayerData(), first);
}

TEST_F(WorldSaveDataTest, AnUnreadablePlayerRecordIsReplacedAndItsBytesKept) {
  testing_support::ExpectErrors expectErrors;  // the unreadable record is logged
  struct Case {
    const char* name;
    // Puts raw text straight into the store, so that the getter meets it as a record already on
    // the device.
    std::function<void(platform::MemorySaveStore&)> damage;
    std::string raw;
  };
  // The first text breaks off before its closing brace and fails as JSON. The second parses, but
  // holds a string where levelsComplete takes a number, so it fails only when turned into the
  // record.
  const Case cases[] = {
      {"not JSON",
       [](auto& s) { s.SaveRawForTesting("player_data", "{\"levelsComplete\": 9", "world_state"); },
       "{\"levelsComplete\": 9"},
      {"wrong field type",
       [](auto& s) {
         s.SaveRawForTesting("player_data", R"({"levelsComplete":"nine"})", "world_state");
       },
       R"({"levelsComplete":"nine"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(store);
    // Emptied for each case, so that the error found below comes from this read and not from the
    // case before.
    log.Clear();

    EXPECT_EQ(WorldSaveData::GetPlayerData(), PlayerData{});

    EXPECT_TRUE(LoggedError("player_data", "world_state"));
    EXPECT_EQ(WorldSaveData::GetPlayerData(), PlayerData{});
    auto kept = store.QuarantinedValues();
    // Stops here if nothing was kept, as back() on an empty vector is undefined. Both cases share
    // one store, so the last entry is the one this case added.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().raw, c.raw);
  }
}

TEST_F(WorldSaveDataTest, UnknownKeysReadAsNoneAndStoreNothing) {
  EXPECT_FALSE(WorldSaveData::GetPlayerPosition());
  EXPECT_FALSE(WorldSaveData::GetArea("forest"));
  EXPECT_FALSE(WorldSaveData::GetInteractableData("forest_chest"));
  EXPECT_FALSE(WorldSaveData::GetInteractableData(""));
  // Reading a missing key must not create the file, unlike the first read of the player record,
  // which stores the defaults.
  EXPECT_FALSE(store.FileExists("world_state"));
  EXPECT_EQ(log.Count("Loading key"), 0);
}

TEST_F(WorldSaveDataTest, SavedAreasAndInteractablesReadBack) {
  const AreaData area{"forest", game::AreaState::UNLOCKED, {"forest_chest"}};
  const InteractableData chest{game::InteractableState::USED, 25};
  WorldSaveData::SaveArea("forest", area);
  WorldSaveData::SetInteractableData("forest_chest", chest);

  EXPECT_EQ(WorldSaveData::GetArea("forest"), area);
  EXPECT_EQ(WorldSaveData::GetInteractableData("forest_chest"), chest);
}

TEST_F(WorldSaveDataTest, TheCharactersPlaceAndFacingReadBack) {
  engine::Entity& character = runtime.CreateEntity("character");
  character.GetTransform().SetPosition({4, 0, -2});
  character.GetTransform().SetRotation(engine::Quat::Euler(0, 270, 0));
  WorldSaveData::SavePlayerPosition(character.GetTransform());

  std::optional<game::TransformData> saved = WorldSaveData::GetPlayerPosition();
  // Stops the test if no place was saved, since the lines below dereference the optional.
  ASSERT_TRUE(saved);
  EXPECT_TRUE(engine::Vec3::Approximately(saved->position, {4, 0, -2}));
  EXPECT_TRUE(engine::Quat::Approximately(saved->rotation, engine::Quat::Euler(0, 270, 0)));
}

TEST_F(WorldSaveDataTest, AnEmptyInteractableKeyIsRefusedAndNothingStored) {
  // Written as try and catch because the message is checked too; FAIL covers a call that returns
  // normally.
  try {
    WorldSaveData::SetInteractableData("", InteractableData{});
    FAIL() << "an empty key was accepted";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Key cannot be an empty string");
  }
  // The refusal has to come before any write, so not even an empty file may appear.
  EXPECT_FALSE(store.FileExists("world_state"));
}

// Areas and interactables share the file with the player's keys; they must not overwrite them.
TEST_F(WorldSaveDataTest, ThePlayersKeysAreRefusedForAreasAndInteractables) {
  PlayerData player;
  // Differs from the default of 0, so a record that was reset or overwritten would be noticed at
  // the end.
  player.levelsComplete = 5;
  WorldSaveData::SetPlayerData(player);
  engine::Entity& character = runtime.CreateEntity("character");
  character.GetTransform().SetPosition({1, 2, 3});
  WorldSaveData::SavePlayerPosition(character.GetTransform());
  // The stored values after the valid saves; comparing them again after the loop shows whether a
  // refused call still changed something.
  const json playerBefore = store.Load("player_data", "world_state");
  const json positionBefore = store.Load("player_pos", "world_state");

  for (const char* key : {"player_data", "player_pos"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(WorldSaveData::SaveArea(key, AreaData{key, game::AreaState::UNLOCKED, {}}),
                 engine::ArgumentError);
    EXPECT_THROW(WorldSaveData::SetInteractableData(key, InteractableData{}),
                 engine::ArgumentError);
    // Reading under these keys is refused without an exception: data is stored there, but it is
    // neither an area nor an interactable, so the getters give nothing.
    EXPECT_FALSE(WorldSaveData::GetArea(key));
    EXPECT_FALSE(WorldSaveData::GetInteractableData(key));
  }
  EXPECT_EQ(store.Load("player_data", "world_state"), playerBefore);
  EXPECT_EQ(store.Load("player_pos", "world_state"), positionBefore);
  EXPECT_EQ(WorldSaveData::GetPlayerData(), player);
}

}  // namespace
