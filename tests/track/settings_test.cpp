/*
 * Checks three things a Settings component provides: the preset for a difficulty, the price of a
 * continue, and a randomly chosen requirement list. The fixture holds three presets, two of them
 * easy and none normal, so one list serves both the first-match and the not-found case.
 */
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "track_scene.h"

namespace game::testing {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    easy.difficulty = Difficulty::EASY;
    secondEasy.difficulty = Difficulty::EASY;
    hard.difficulty = Difficulty::HARD;
    settings.difficultySettings = {&hard, &easy, &secondEasy};
  }

  // Stays above settings, whose initialiser creates an entity in it, since members are initialised
  // in the order they are declared.
  engine::Runtime runtime;
  DifficultySetting easy, secondEasy, hard;
  Settings& settings = runtime.CreateEntity("Settings").AddComponent<Settings>();
};

TEST_F(SettingsTest, LookUpGivesTheFirstPresetOfTheDifficulty) {
  EXPECT_EQ(&settings.GetDifficultySetting(Difficulty::EASY), &easy);
  EXPECT_EQ(&settings.GetDifficultySetting(Difficulty::HARD), &hard);
  EXPECT_THROW(settings.GetDifficultySetting(Difficulty::NORMAL), engine::InvalidOperationError);
}

TEST_F(SettingsTest, EachPaidContinueDoublesThePrice) {
  EXPECT_EQ(settings.GetCoinsToRestart(), 500);
  settings.DoubleCoinsToRestart();
  EXPECT_EQ(settings.GetCoinsToRestart(), 1000);
  settings.DoubleCoinsToRestart();
  EXPECT_EQ(settings.GetCoinsToRestart(), 2000);
}

TEST_F(SettingsTest, RandomRequirementsHandsOutACollectionsOwnList) {
  RequirementCollection a, b;
  a.requirements = {nullptr};
  b.requirements = {nullptr, nullptr};
  easy.requirementCollections = {&a, &b};
  bool sawA = false, sawB = false;
  // If both lists are equally likely, fifty draws miss one of them with a chance of 2 * 0.5^50.
  for (int i = 0; i < 50; ++i) {
    const std::vector<Requirement*>& drawn = easy.RandomRequirements();
    ASSERT_TRUE(&drawn == &a.requirements || &drawn == &b.requirements);
    sawA |= &drawn == &a.requirements;
    sawB |= &drawn == &b.requirements;
  }
  EXPECT_TRUE(sawA && sawB);
  EXPECT_THROW(hard.RandomRequirements(), engine::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace game::testing
