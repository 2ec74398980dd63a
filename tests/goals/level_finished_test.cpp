#include "goals/level_finished.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/recording_save_store.h"
#include "core/save_data.h"
#include "goals/run_end_scene.h"
#include "progression/item_save_data.h"
#include "support/logged_errors.h"

namespace game::testing {
namespace {

// What a won run with a coin row and two met goals stores: coins, experience for each goal, the
// player record, experience for the score and the level reward.
constexpr int WIN_SAVES = 6;

class LevelFinishedTest : public RunEndScene {
 protected:
  // The amount the save store holds for an item, read past the inventory.
  static int StoredAmount(const std::string& key) {
    const nlohmann::json value = SaveData::Store().Load(key, ItemSaveData::DATA_FILE);
    return value.is_null() ? -1 : value.at("amount").get<int>();
  }
};

TEST_F(LevelFinishedTest, AWonRunPaysAndStoresItAllAndShowsTheNewLevel) {
  goalController->requirements = {Goal(10.5f, true, true), Goal(20, true, true)};
  EndRun(7, 120.9f, &goalController->requirements);

  auto* won = OpenPopup<GameWonPopup>();
  ASSERT_NE(won, nullptr);
  const std::vector<RewardAmount> expected{
      {std::nullopt, "score", 150}, {"coin", "", 7}, {"artifact", "", 5}};
  EXPECT_EQ(won->rewards, expected);
  EXPECT_EQ(Texts(won->rewardTransform.Get()), (std::vector<std::string>{"150", "7", "5"}));
  EXPECT_EQ(won->levelText->text, "5");

  EXPECT_EQ(StoredAmount("coin"), 7);
  EXPECT_EQ(StoredAmount("artifact"), 5);
  const PlayerData stored = WorldSaveData::GetPlayerData();
  EXPECT_FLOAT_EQ(stored.currentXP, 150.5f);  // 10.5 + 20 + the truncated score 120
  EXPECT_EQ(stored.levelsComplete, 5);
  EXPECT_FALSE(stored.nextLevelSettings.has_value());
  EXPECT_TRUE(log.Contains("artifact", engine::LogLevel::Debug));
}

// The score a run shows is distance and pickups together, and that is what the run pays.
TEST_F(LevelFinishedTest, TheScoreRewardCountsThePickupScoreWithTheDistance) {
  goalController->requirements = {Goal(10.5f, true, true), Goal(20, true, true)};
  pickupScore->score = 45.6f;
  EndRun(7, 120.9f, &goalController->requirements);

  auto* won = OpenPopup<GameWonPopup>();
  ASSERT_NE(won, nullptr);
  ASSERT_EQ(won->rewards.size(), 3u);
  EXPECT_EQ(won->rewards[0].amount, 196);  // 166.5 truncated, and the goals' 30.5 to even
  EXPECT_FLOAT_EQ(WorldSaveData::GetPlayerData().currentXP, 196.5f);
}

struct RoundingCase {
  std::string name;
  std::vector<float> goalScores;
  int scoreReward;
};

class GoalScoreRounding : public LevelFinishedTest,
                          public ::testing::WithParamInterface<RoundingCase> {};

// Goal scores are summed and rounded to the nearest whole number, halves to the even one; only
// the goals that report complete count.
TEST_P(GoalScoreRounding, AddsTheRoundedSumToTheScoreReward) {
  for (float goalScore : GetParam().goalScores) {
    goalController->requirements.push_back(Goal(goalScore, true, true));
  }
  goalController->requirements.push_back(Goal(100, false, false));
  tally->collectedItems.clear();
  distanceScore->score = 10;
  const std::vector<RewardAmount> rewards = finished->MakeRewards(finished->MakeGameData());
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0].amount, GetParam().scoreReward);
  EXPECT_EQ(rewards[1].amount, 0);  // no coin row in the tally
}

INSTANTIATE_TEST_SUITE_P(Table, GoalScoreRounding,
                         ::testing::Values(RoundingCase{"HalfDown", {2.5f}, 12},
                                           RoundingCase{"HalfUp", {3.5f}, 14},
                                           RoundingCase{"SplitHalves", {1.25f, 1.25f}, 12},
                                           RoundingCase{"Fraction", {0.6f}, 11},
                                           RoundingCase{"NoGoals", {}, 10}),
                         CaseName());

TEST_F(LevelFinishedTest, ALostRunListsTheFailedGoalsAndPaysNothing) {
  // A swipe goal over its limit, an unfinished collection goal and a met one.
  goalController->requirements = {Goal(1, true, false), Goal(1, false, false), Goal(1, true, true)};
  const PlayerData before = WorldSaveData::GetPlayerData();
  EndRun(7, 120, nullptr);

  auto* lost = OpenPopup<GameLostPopup>();
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->requirementParent->ChildCount(), 2);
  EXPECT_EQ(Texts(lost->lostItemsParent.Get()), (std::vector<std::string>{"122", "7", "5"}));
  // Not mirrored: a picture under a negative scale has a negative width and is never drawn.
  EXPECT_EQ(lost->lostItemsParent->GetChild(0).GetTransform().LocalScale().x, 1);
  EXPECT_EQ(lost->coinsButtonText->text, "PAY 500");
  EXPECT_TRUE(lost->adButton->GetEntity().ActiveSelf());
  EXPECT_EQ(Amount(coin), 0);
  EXPECT_EQ(WorldSaveData::GetPlayerData(), before);
}

TEST_F(LevelFinishedTest, AnEmptyGoalListIsALoss) {
  const std::vector<Requirement*> none;
  EndRun(7, 0, &none);
  EXPECT_NE(OpenPopup<GameLostPopup>(), nullptr);
  EXPECT_EQ(Amount(coin), 0);
}

TEST_F(LevelFinishedTest, CountsOnlyAdContinuesAndOffersAtMostThree) {
  for (ContinueType type : {ContinueType::AD, ContinueType::COIN, ContinueType::AD}) {
    GameLostPopup::OnContinue.Raise(type);
  }
  EXPECT_EQ(finished->watchedAds, 2);
  EXPECT_TRUE(finished->CanWatchAd());
  GameLostPopup::OnContinue.Raise(ContinueType::AD);
  EXPECT_FALSE(finished->CanWatchAd());

  EndRun(0, 0, nullptr);
  auto* lost = OpenPopup<GameLostPopup>();
  ASSERT_NE(lost, nullptr);
  EXPECT_FALSE(lost->adButton->GetEntity().ActiveSelf());
}

// A won run's coins, experience, level count and reward are stored as one group: a game killed
// halfway through the payment comes back with all of it or none.
TEST_F(LevelFinishedTest, AWonRunIsStoredAsOneGroup) {
  goalController->requirements = {Goal(10.5f, true, true), Goal(20, true, true)};
  RecordingSaveStore store;
  EndRun(7, 120, &goalController->requirements);
  EXPECT_TRUE(store.OneGroupOf(WIN_SAVES)) << store.Journal();
  EXPECT_EQ(WorldSaveData::GetPlayerData().levelsComplete, 5);
}

class StoreDiesMidWin : public LevelFinishedTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoreDiesMidWin, NothingOfTheRunLands) {
  testing_support::ExpectErrors expectErrors;  // the store failing
  goalController->requirements = {Goal(10.5f, true, true), Goal(20, true, true)};
  const PlayerData before = WorldSaveData::GetPlayerData();
  const int coinsBefore = StoredAmount("coin");
  const int artifactsBefore = StoredAmount("artifact");
  RecordingSaveStore store;
  store.failAtSave = GetParam();
  EndRun(7, 120, &goalController->requirements);  // the event logs the store's failure
  EXPECT_TRUE(log.Contains("the store died", engine::LogLevel::Error));
  EXPECT_EQ(WorldSaveData::GetPlayerData(), before);
  EXPECT_EQ(StoredAmount("coin"), coinsBefore);
  EXPECT_EQ(StoredAmount("artifact"), artifactsBefore);
}

INSTANTIATE_TEST_SUITE_P(EverySave, StoreDiesMidWin, ::testing::Range(1, WIN_SAVES + 1));

// A count at its largest stays there instead of wrapping round to a negative level.
TEST_F(LevelFinishedTest, TheLevelCountSaturates) {
  PlayerData record = WorldSaveData::GetPlayerData();
  record.levelsComplete = std::numeric_limits<int>::max();
  WorldSaveData::SetPlayerData(record);
  goalController->requirements = {Goal(1, true, true)};
  EndRun(0, 0, &goalController->requirements);
  EXPECT_EQ(WorldSaveData::GetPlayerData().levelsComplete, std::numeric_limits<int>::max());
  auto* won = OpenPopup<GameWonPopup>();
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->levelText->text, "2147483647");
}

}  // namespace
}  // namespace game::testing
