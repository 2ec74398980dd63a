#include <gtest/gtest.h>

#include "core/data_asset_registry.h"
#include "core/next_level_settings.h"
#include "core/player_data.h"
#include "core/save_data.h"
#include "core/settings_data.h"
#include "core/transform_data.h"
#include "engine/errors.h"
#include "goals/requirement.h"
#include "save_layer_fixture.h"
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
  ASSERT_NE(sample, TypeParam{});
  SaveData::Set("record", sample, "world_state");
  EXPECT_EQ(SaveData::Get<TypeParam>("record", "world_state"), sample);
}

TYPED_TEST(SaveRecordTest, AnEmptyObjectReadsAsTheDefaultRecord) {
  this->store.Save("record", json::object(), "world_state");
  EXPECT_EQ(SaveData::Get<TypeParam>("record", "world_state"), TypeParam{});
}

using NextLevelSettingsTest = SaveLayerTest;

TEST_F(NextLevelSettingsTest, EnumerationsAreStoredAsTheirValuesAndGoalsByTheirIds) {
  NamedRequirement coins("collect_coins");
  NextLevelSettings settings{Style::TEMPWOOD, Difficulty::NORMAL, {&coins, nullptr}};
  EXPECT_EQ(json(settings), (json{{"style", 8},
                                  {"difficulty", 1},
                                  {"requirements", json::array({"collect_coins", nullptr})}}));
}

TEST_F(NextLevelSettingsTest, GoalsComeBackAsTheSameAssetsOrAsNone) {
  NamedRequirement coins("collect_coins");
  NamedRequirement swipes("max_swipes");
  DataAssetRegistry::Register(coins);
  DataAssetRegistry::Register(swipes);
  PlayerData player;
  player.nextLevelSettings = NextLevelSettings{Style::STONE, Difficulty::EASY, {&coins, &swipes}};
  SaveData::Set("player_data", player, "world_state");

  EXPECT_EQ(SaveData::Get<PlayerData>("player_data", "world_state"), player);

  // The content changed: one goal is gone, and its id now names an asset of another kind.
  class Style : public DataAsset {};
  Style impostor;
  impostor.id = "max_swipes";
  DataAssetRegistry::Clear();
  DataAssetRegistry::Register(coins);
  DataAssetRegistry::Register(impostor);
  std::optional<PlayerData> loaded = SaveData::Get<PlayerData>("player_data", "world_state");
  ASSERT_TRUE(loaded && loaded->nextLevelSettings);
  EXPECT_EQ(loaded->nextLevelSettings->requirements, (std::vector<Requirement*>{&coins, nullptr}));
}

TEST_F(NextLevelSettingsTest, RegistryRefusesAnIdHeldByAnotherAsset) {
  NamedRequirement first("collect_coins");
  NamedRequirement second("collect_coins");
  Requirement unnamed;
  DataAssetRegistry::Register(first);
  EXPECT_NO_THROW(DataAssetRegistry::Register(first));
  EXPECT_THROW(DataAssetRegistry::Register(second), engine::ArgumentError);
  EXPECT_THROW(DataAssetRegistry::Register(unnamed), engine::ArgumentError);
  EXPECT_EQ(DataAssetRegistry::Find<Requirement>("collect_coins"), &first);
}

TEST(DataAssetRegistryTest, ANewRuntimeStartsEmpty) {
  NamedRequirement coins("collect_coins");
  {
    engine::Runtime runtime;
    DataAssetRegistry::Register(coins);
  }
  engine::Runtime runtime;
  EXPECT_EQ(DataAssetRegistry::Find("collect_coins"), nullptr);
}

}  // namespace
