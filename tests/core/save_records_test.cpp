/*
 * Checks how each saved record type travels through JSON: a full round trip, defaults for absent
 * fields, goals stored by id, and numbers at or beyond the limits of their fields. The typed suite
 * runs the same two tests for every record in `Records`, taking its values from the `Sample`
 * specialisations. Goals are pointers to assets, so reading them back depends on
 * `DataAssetRegistry`, which a test must fill before the get. Number cases come from a table of
 * raw stored text, and a refused record shows up as an empty result plus one quarantined value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/data_asset_registry.h"
#include "core/next_level_settings.h"
#include "core/player_data.h"
#include "core/save_data.h"
#include "core/settings_data.h"
#include "core/transform_data.h"
#include "engine/errors.h"
#include "goals/requirement.h"
#include "save_layer_fixture.h"
#include "support/logged_errors.h"
#include "world/area_data.h"
#include "world/interactable_data.h"

namespace {

using namespace game;
using nlohmann::json;

// Goal assets are never copied, so a named one is made in place.
struct NamedRequirement : Requirement {
  explicit NamedRequirement(const char* name) { id = name; }
};

// One value per record with every field away from its default.
template <class T>
T Sample();
// The goal list stays empty because goals are resolved through the registry, which the typed suite
// does not fill. `NextLevelSettingsTest` covers them.
template <>
PlayerData Sample() {
  return {12.5f, true, 7, NextLevelSettings{Style::VOLGRASS, Difficulty::HARD, {}}};
}
template <>
SettingsData Sample() {
  return {0.25f, 0.75f};
}
template <>
InteractableData Sample() {
  return {InteractableState::AVAILABLE, 40};
}
template <>
AreaData Sample() {
  return {"forest", AreaState::UNLOCKED, {"forest_chest", "forest_rock"}};
}
template <>
TransformData Sample() {
  return {{1.5f, 0, -3}, engine::Quat::Euler(0, 90, 0)};
}

template <class T>
class SaveRecordTest : public SaveLayerTest {};

using Records = testing::Types<PlayerData, SettingsData, InteractableData, AreaData, TransformData>;
TYPED_TEST_SUITE(SaveRecordTest, Records);

TYPED_TEST(SaveRecordTest, RoundTripsThroughTheStore) {
  const TypeParam sample = Sample<TypeParam>();
  // Guards the sample itself: if it equalled the default record, the round trip would pass even
  // with every field dropped.
  ASSERT_NE(sample, TypeParam{});
  SaveData::Set("record", sample, "world_state");
  EXPECT_EQ(SaveData::Get<TypeParam>("record", "world_state"), sample);
}

TYPED_TEST(SaveRecordTest, AnEmptyObjectReadsAsTheDefaultRecord) {
  // `this->` is required because the base class of a typed test depends on the type parameter, so
  // a bare `store` would not be found.
  this->store.Save("record", json::object(), "world_state");
  EXPECT_EQ(SaveData::Get<TypeParam>("record", "world_state"), TypeParam{});
}

using NextLevelSettingsTest = SaveLayerTest;

TEST_F(NextLevelSettingsTest, EnumerationsAreStoredAsTheirValuesAndGoalsByTheirIds) {
  NamedRequirement coins("collect_coins");
  NextLevelSettings settings{Style::TEMPWOOD, Difficulty::NORMAL, {&coins, nullptr}};
  // These numbers are the saved format. Renumbering either enumeration would make existing records
  // read as a different style or difficulty. A null goal is written as null and keeps its place in
  // the list.
  EXPECT_EQ(json(settings), (json{{"style", 8},
                                  {"difficulty", 1},
                                  {"requirements", json::array({"collect_coins", nullptr})}}));
}

TEST_F(NextLevelSettingsTest, GoalsComeBackAsTheSameAssetsOrAsNone) {
  NamedRequirement coins("collect_coins");
  NamedRequirement swipes("max_swipes");
  // Both goals are registered before the get, which turns each stored id back into a pointer. The
  // comparison below then holds because the pointers are the same.
  DataAssetRegistry::Register(coins);
  DataAssetRegistry::Register(swipes);
  PlayerData player;
  player.nextLevelSettings = NextLevelSettings{Style::STONE, Difficulty::EASY, {&coins, &swipes}};
  SaveData::Set("player_data", player, "world_state");

  EXPECT_EQ(SaveData::Get<PlayerData>("player_data", "world_state"), player);

  // The content changed: one goal is gone, and its id now names an asset of another kind.
  class Style : public DataAsset {};
  // From here on this local class hides the `Style` enumeration used above. It derives from
  // `DataAsset` but not from `Requirement`, so its id is found but names the wrong kind of asset.
  Style impostor;
  impostor.id = "max_swipes";
  // Clearing comes first because `swipes` still holds the id "max_swipes", and registering the
  // impostor under it would throw.
  DataAssetRegistry::Clear();
  DataAssetRegistry::Register(coins);
  DataAssetRegistry::Register(impostor);
  std::optional<PlayerData> loaded = SaveData::Get<PlayerData>("player_data", "world_state");
  ASSERT_TRUE(loaded && loaded->nextLevelSettings);
  // A goal that cannot be resolved becomes null in its own slot, and the rest of the record is
  // kept. That differs from a goal that is not stored as an id, which refuses the record.
  EXPECT_EQ(loaded->nextLevelSettings->requirements, (std::vector<Requirement*>{&coins, nullptr}));
}

TEST_F(NextLevelSettingsTest, RegistryRefusesAnIdHeldByAnotherAsset) {
  NamedRequirement first("collect_coins");
  NamedRequirement second("collect_coins");
  Requirement unnamed;
  DataAssetRegistry::Register(first);
  // Registering the same object again is allowed; only a different object under a held id is
  // refused.
  EXPECT_NO_THROW(DataAssetRegistry::Register(first));
  EXPECT_THROW(DataAssetRegistry::Register(second), engine::ArgumentError);
  EXPECT_THROW(DataAssetRegistry::Register(unnamed), engine::ArgumentError);
  // The refused registration did not displace the first holder.
  EXPECT_EQ(DataAssetRegistry::Find<Requirement>("collect_coins"), &first);
}

TEST(DataAssetRegistryTest, ANewRuntimeStartsEmpty) {
  NamedRequirement coins("collect_coins");
  {
    engine::Runtime runtime;
    DataAssetRegistry::Register(coins);
  }
  engine::Runtime runtime;
  // `coins` outlives both runtimes, so the null shows that the registry was emptied, not that the
  // asset went away.
  EXPECT_EQ(DataAssetRegistry::Find("collect_coins"), nullptr);
}

struct StoredNumberCase {
  const char* name;
  const char* stored;              // the player record as the store holds it
  std::optional<PlayerData> read;  // none: the record is refused, quarantined and read as none
};

// `WithParamInterface` adds the parameter without a second `testing::Test` base, which
// `TestWithParam` would bring along beside the one in `SaveLayerTest`.
class StoredNumberTest : public SaveLayerTest,
                         public testing::WithParamInterface<StoredNumberCase> {};

constexpr int MOST = std::numeric_limits<int>::max();
constexpr int LEAST = std::numeric_limits<int>::lowest();

// Integers out of their field's range saturate rather than wrap round; floats a field cannot hold
// refuse the record as any undecodable one is refused.
TEST_P(StoredNumberTest, ReadsWithinTheFieldsRangeOrRefusesTheRecord) {
  testing_support::ExpectErrors expectErrors;  // a refused record is logged
  // The record goes in as text, so a number such as 1e39 is stored exactly as the table spells it.
  store.SaveRawForTesting("player_data", std::string(GetParam().stored), "world_state");
  EXPECT_EQ(SaveData::Get<PlayerData>("player_data", "world_state"), GetParam().read);
  // The expected value also decides the quarantine count: a record that reads leaves none, a
  // refused one leaves exactly one.
  EXPECT_EQ(store.QuarantinedValues().size(), GetParam().read ? 0u : 1u);
}

// For an int, 2147483648 is one past the largest value and reads as 2147483647, 1e30 saturates in
// the same way, and 3.75 loses its fraction and reads as 3. For a float, 1e39 lies beyond the
// largest value of about 3.4e38, so the record is refused, as it is for null or text in place of a
// number.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredNumberTest,
    testing::Values(StoredNumberCase{"IntAtItsLargest", R"({"levelsComplete":2147483647})",
                                     PlayerData{0, false, MOST, {}}},
                    StoredNumberCase{"IntJustBeyond", R"({"levelsComplete":2147483648})",
                                     PlayerData{0, false, MOST, {}}},
                    StoredNumberCase{"IntFarBeyond", R"({"levelsComplete":18446744073709551615})",
                                     PlayerData{0, false, MOST, {}}},
                    StoredNumberCase{"IntFarBelow", R"({"levelsComplete":-9223372036854775808})",
                                     PlayerData{0, false, LEAST, {}}},
                    StoredNumberCase{"IntAsAHugeFloat", R"({"levelsComplete":1e30})",
                                     PlayerData{0, false, MOST, {}}},
                    StoredNumberCase{"IntAsAFraction", R"({"levelsComplete":3.75})",
                                     PlayerData{0, false, 3, {}}},
                    StoredNumberCase{"FloatAtItsLargest", R"({"currentXP":3.4028234663852886e38})",
                                     PlayerData{std::numeric_limits<float>::max(), false, 0, {}}},
                    StoredNumberCase{"FloatBeyondAFloat", R"({"currentXP":1e39})", std::nullopt},
                    StoredNumberCase{"FloatAsNull", R"({"currentXP":null})", std::nullopt},
                    StoredNumberCase{"IntAsText", R"({"levelsComplete":"7"})", std::nullopt}),
    [](const testing::TestParamInfo<StoredNumberCase>& param) { return param.param.name; });

// Nothing the record holds is stored as a number JSON cannot carry: it would come back as null
// and cost the player the whole record.
TEST_F(SaveLayerTest, NonFiniteFloatsAreStoredAsTheNearestFiniteValue) {
  const float infinity = std::numeric_limits<float>::infinity();
  // Each pair is the value set and the value expected back. The lower bound is `lowest()` because
  // `min()` is the smallest positive float. NaN has no nearest value and becomes 0.
  for (const auto& [xp, stored] : {std::pair{infinity, std::numeric_limits<float>::max()},
                                   std::pair{-infinity, std::numeric_limits<float>::lowest()},
                                   std::pair{std::nanf(""), 0.f}}) {
    SaveData::Set("player_data", PlayerData{xp, false, 1, {}}, "world_state");
    const std::optional<PlayerData> read = SaveData::Get<PlayerData>("player_data", "world_state");
    ASSERT_TRUE(read) << xp;
    EXPECT_EQ(read->currentXP, stored) << xp;
  }
  EXPECT_TRUE(store.QuarantinedValues().empty());
}

}  // namespace
