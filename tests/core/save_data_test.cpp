/*
 * Exercises the typed get and set of `SaveData` over the fixture's in-memory store. A get returns
 * nothing for a missing key, a stored null or a record that does not decode, and it has side
 * effects: it logs the key, writes a null under a missing key and quarantines what it cannot
 * decode. Where a test needs a shape the typed setter would not write, it saves JSON straight into
 * `store` and reads it back through `SaveData`.
 */
#include "core/save_data.h"

#include <gtest/gtest.h>

#include "core/player_data.h"
#include "core/settings_data.h"
#include "save_layer_fixture.h"
#include "support/logged_errors.h"

namespace {

using game::PlayerData;
using game::SaveData;
using nlohmann::json;

using SaveDataTest = SaveLayerTest;

TEST_F(SaveDataTest, GetOfAMissingKeyLeavesItPresentWithNone) {
  EXPECT_FALSE(SaveData::Get<PlayerData>("player_data", "world_state"));

  // The get above wrote the null, so from here on `Exists` is true although there is no record.
  // Callers cannot use it to tell whether a get will return anything.
  EXPECT_TRUE(SaveData::Exists("player_data", "world_state"));
  EXPECT_TRUE(store.FileExists("world_state"));
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  EXPECT_FALSE(SaveData::Get<PlayerData>("player_data", "world_state"));
}

TEST_F(SaveDataTest, EveryGetLogsTheKeyFoundOrNot) {
  SaveData::Get<PlayerData>("player_data", "world_state");
  SaveData::Set("player_data", PlayerData{}, "world_state");
  SaveData::Get<PlayerData>("player_data", "world_state");

  EXPECT_EQ(log.Count("Loading key player_data"), 2);
  EXPECT_TRUE(log.Contains("Loading key player_data", engine::LogLevel::Debug));
}

TEST_F(SaveDataTest, SetOfNoneStoresNone) {
  SaveData::Set("settings", game::SettingsData{0.5f, 0.5f}, "settings");
  // `std::nullopt` carries no record type, so the type is spelled out. The null replaces the
  // earlier settings and the key stays.
  SaveData::Set<game::SettingsData>("settings", std::nullopt, "settings");
  EXPECT_TRUE(SaveData::Exists("settings", "settings"));
  EXPECT_FALSE(SaveData::Get<game::SettingsData>("settings", "settings"));
}

TEST_F(SaveDataTest, MissingFieldsTakeTheirDefaults) {
  store.Save("player_data", json{{"levelsComplete", 3}}, "world_state");
  PlayerData expected;
  expected.levelsComplete = 3;
  EXPECT_EQ(SaveData::Get<PlayerData>("player_data", "world_state"), expected);

  store.Save("settings", json{{"musicVolume", 0.25}}, "settings");
  // The absent first volume reads as 1, its default, and not as 0.
  EXPECT_EQ(SaveData::Get<game::SettingsData>("settings", "settings"),
            (game::SettingsData{1.0f, 0.25f}));
}

// A record that does not decode must not stop the game, nor be lost.
TEST_F(SaveDataTest, ARecordThatDoesNotDecodeIsLoggedQuarantinedAndReadAsNone) {
  testing_support::ExpectErrors expectErrors;  // each refused record is logged
  // The cases go from values that are not objects, through fields of the wrong type, to faults
  // inside the nested settings, such as a style out of range. One bad nested field is enough to
  // refuse the whole record.
  const json cases[] = {
      5,
      "player",
      json::array(),
      {{"currentXP", "lots"}},
      {{"recentlyLevelledUp", 1}},
      {{"levelsComplete", nullptr}},
      {{"nextLevelSettings", {{"style", 15}}}},
      {{"nextLevelSettings", {{"style", -1}}}},
      {{"nextLevelSettings", {{"difficulty", "HARD"}}}},
      {{"nextLevelSettings", {{"requirements", "collect_coins"}}}},
      {{"nextLevelSettings", {{"requirements", {7}}}}},
      {{"nextLevelSettings", 3}},
  };
  for (const json& bad : cases) {
    SCOPED_TRACE(bad.dump());
    // A key of its own for each case means that the log line and the quarantined value checked
    // below can only come from this record.
    const std::string key = "player_data" + bad.dump();
    store.Save(key, bad, "world_state");
    log.Clear();

    EXPECT_FALSE(SaveData::Get<PlayerData>(key, "world_state"));

    EXPECT_TRUE(LoggedError(key, "world_state"));
    auto kept = store.QuarantinedValues();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().key, key);
    EXPECT_EQ(kept.back().raw, bad.dump());
  }
}

TEST(SaveDataStoreTest, ANewRuntimeStartsOnAFreshMemoryStore) {
  // Declared outside both runtimes because `UseStore` keeps a reference to it, and because the
  // last check reads it after the first runtime has gone.
  platform::MemorySaveStore gameStore;
  {
    engine::Runtime runtime;
    SaveData::UseStore(gameStore);
    SaveData::Set("k", PlayerData{}, "world_state");
    EXPECT_EQ(&SaveData::Store(), &gameStore);
  }
  engine::Runtime runtime;
  EXPECT_NE(&SaveData::Store(), &gameStore);
  EXPECT_FALSE(SaveData::Exists("k", "world_state"));
  EXPECT_TRUE(gameStore.KeyExists("k", "world_state"));
}

}  // namespace
