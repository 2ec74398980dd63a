/*
 * Tests a goal that counts swipes down from a limit and fails once the limit is passed. The
 * fixture subscribes to both goal events before a test calls Init, so the recorded updates include
 * the starting value.
 */
#include "goals/swipe_requirement.h"

#include <gtest/gtest.h>

#include "goal_rig.h"

namespace game::testing {
namespace {

class SwipeRequirementTest : public GoalRig {
 protected:
  SwipeRequirementTest() {
    goal.OnRequirementUpdated.Subscribe(nullptr, [this](float v) { updates.push_back(v); });
    goal.OnRequirementCompleted.Subscribe(nullptr, [this] { ++completions; });
  }
  void Swipes(int count) {
    for (int i = 0; i < count; ++i) Swipe();
  }
  SwipeRequirement& goal = SwipeGoal("few_swipes", 20);
  std::vector<float> updates;
  int completions = 0;
};

TEST_F(SwipeRequirementTest, CountsDownToTheLimitThenGoesQuietAndFails) {
  // Stands for a count left by an earlier run; Init must clear it, or the first update would be
  // 11.
  goal.currentValue = 9;
  goal.Init();
  EXPECT_EQ(updates, std::vector<float>{20});
  Swipes(20);
  EXPECT_EQ(updates.back(), 0);
  // One update from Init and one for each of 20 swipes.
  EXPECT_EQ(updates.size(), 21u);
  EXPECT_TRUE(goal.IsSuccess());
  Swipe();
  EXPECT_EQ(updates.size(), 21u);
  EXPECT_FALSE(goal.IsSuccess());
  // 20 allowed minus 21 made: the value goes below zero although no update announces it.
  EXPECT_EQ(goal.GetRequiredValue(), -1);
  EXPECT_EQ(goal.GetNeededToCollect(), -1);
}

// It never holds a run open and never says it completed.
TEST_F(SwipeRequirementTest, IsAlwaysCompleteAndNeverAnnouncesIt) {
  goal.Init();
  EXPECT_TRUE(goal.IsComplete());
  Swipes(25);
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_EQ(completions, 0);
}

TEST_F(SwipeRequirementTest, ServingManyRunsItHearsEachSwipeOnce) {
  goal.Init();
  // A second subscription would make the single swipe below count as 2.
  goal.Init();
  Swipe();
  EXPECT_EQ(goal.currentValue, 1);
}

TEST_F(SwipeRequirementTest, StopsCountingWhenItsSceneIsUnloaded) {
  runtime.Scenes().SetBuildList({{"Run", [](engine::Scene&) {}}, {"Map", [](engine::Scene&) {}}});
  goal.Init();
  runtime.Scenes().LoadScene("Map");
  runtime.Step(1.f / 60);
  Swipe();
  EXPECT_EQ(goal.currentValue, 0);
}

}  // namespace
}  // namespace game::testing
