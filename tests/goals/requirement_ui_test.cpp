/*
 * Checks the text, picture and tick that goal rows show, and the amount and picture of a reward
 * row. Rows are instantiated from a template the rig holds and are then bound with Init, either to
 * fixed values or to a live goal whose updates they follow. Tests move the goals through the rig's
 * Touch and Swipe, and read the rows back through Shown and Ticked. The order in which goal and
 * row are initialised varies, because a row has to be right whichever comes first.
 */
#include "goals/requirement_ui.h"

#include <gtest/gtest.h>

#include "goal_rig.h"
#include "goals/reward_amount_ui.h"

namespace game::testing {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

class RequirementUINumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RequirementUINumbers, AreWrittenInGeneralNotation) {
  EXPECT_EQ(RequirementUI::NumberText(GetParam().value), GetParam().text);
}

// 1234567 guards against six significant digits, with which printf's %g would write 1.23457e+06.
// 0.1f guards against the opposite, printing the digits of the nearest float beyond 0.1.
INSTANTIATE_TEST_SUITE_P(WholeAndFractional, RequirementUINumbers,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{3, "3"},
                                           NumberCase{2.5f, "2.5"}, NumberCase{0.1f, "0.1"},
                                           NumberCase{100000, "100000"},
                                           NumberCase{1234567, "1234567"}));

class RequirementUITest : public GoalRig {
 protected:
  RequirementUI& MakeRow() { return *runtime.Instantiate(row).GetComponent<RequirementUI>(); }
};

struct StaticRowCase {
  const char* text;
  bool isSuccess;
  bool labelOn;
  bool tickOn;
};

class StaticRows : public RequirementUITest, public ::testing::WithParamInterface<StaticRowCase> {};

TEST_P(StaticRows, ShowPictureTextAndTickAsAsked) {
  RequirementUI& ui = MakeRow();
  ui.Init("spikes", GetParam().text, GetParam().isSuccess);
  EXPECT_EQ(ui.reqImage->sprite, "spikes");
  EXPECT_EQ(ui.requiredValueText->text, GetParam().text);
  EXPECT_EQ(ui.requiredValueText->GetEntity().ActiveSelf(), GetParam().labelOn);
  EXPECT_EQ(Ticked(ui), GetParam().tickOn);
  // A row given fixed values holds no goal, so nothing can change it later.
  EXPECT_FALSE(ui.requirement);
}

// The four cases cross both inputs: an empty text switches the label's entity off, while success
// alone decides the tick.
INSTANTIATE_TEST_SUITE_P(TextAndTick, StaticRows,
                         ::testing::Values(StaticRowCase{"x2", true, true, true},
                                           StaticRowCase{"x2", false, true, false},
                                           StaticRowCase{"", true, false, true},
                                           StaticRowCase{"", false, false, false}));

TEST_F(RequirementUITest, ALiveRowShowsItsGoalAndTicksOnceComplete) {
  CollectionRequirement& gems = CollectionGoal("gems", 2, gem);
  // The goal starts before the row exists, so the row cannot have heard that update and must read
  // the value 2 while binding.
  gems.Init();
  RequirementUI& ui = MakeRow();
  ui.Init(gems);
  EXPECT_EQ(ui.reqImage->sprite, "gems_icon");
  EXPECT_EQ(Shown(ui), "2");
  EXPECT_FALSE(Ticked(ui));
  Touch("gem");
  EXPECT_EQ(Shown(ui), "1");
  Touch("gem");
  EXPECT_EQ(Shown(ui), "0");
  EXPECT_TRUE(Ticked(ui));
}

TEST_F(RequirementUITest, ASwipeRowStopsAtZeroWhenTheLimitIsPassed) {
  SwipeRequirement& few = SwipeGoal("few", 20);
  RequirementUI& ui = MakeRow();
  ui.Init(few);
  // Here the row is bound first and follows the goal's start through its update event.
  few.Init();
  for (int i = 0; i < 20; ++i) Swipe();
  EXPECT_EQ(Shown(ui), "0 left");
  // Swipe 21 passes the limit of 20. The row must stay at zero and not show -1.
  Swipe();
  EXPECT_EQ(Shown(ui), "0 left");
}

// A tick before any swipe read as a goal already done.
TEST_F(RequirementUITest, ASwipeRowSaysItsNumberIsSwipesLeftAndNeverTicks) {
  SwipeRequirement& few = SwipeGoal("few", 3);
  RequirementUI& ui = MakeRow();
  ui.Init(few);
  few.Init();
  std::vector<std::string> shown{Shown(ui)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Ticked(ui)) << i << " swipes";
    Swipe();
    shown.push_back(Shown(ui));
  }
  // One text from before the first swipe and one after each of the four: the limit of 3 runs out
  // on the third, and the fourth changes nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"3 left", "2 left", "1 left", "0 left", "0 left"}));
  EXPECT_FALSE(Ticked(ui));
  // The same row given a collection goal ticks it again once complete.
  CollectionRequirement& gems = CollectionGoal("gems", 1, gem);
  gems.Init();
  ui.Init(gems);
  EXPECT_EQ(Shown(ui), "1");
  Touch("gem");
  EXPECT_TRUE(Ticked(ui));
}

TEST_F(RequirementUITest, ARowGivenAnotherGoalFollowsOnlyTheNewOne) {
  SwipeRequirement& first = SwipeGoal("first", 5);
  SwipeRequirement& second = SwipeGoal("second", 9);
  second.Init();
  RequirementUI& ui = MakeRow();
  ui.Init(first);
  ui.Init(second);
  // Binding to the second goal has to drop the subscription to the first, or both would write to
  // the same label.
  EXPECT_EQ(first.OnRequirementUpdated.Count(), 0);
  first.Init();  // would show 5
  EXPECT_EQ(Shown(ui), "9 left");
}

TEST_F(RequirementUITest, ADestroyedRowIsDroppedByItsGoal) {
  SwipeRequirement& few = SwipeGoal("few", 5);
  RequirementUI& ui = MakeRow();
  ui.Init(few);
  runtime.Destroy(ui.GetEntity());
  // A frame passes before the count is read, so the destruction has taken place even if it waits
  // for the frame.
  runtime.Step(1.f / 60);
  EXPECT_EQ(few.OnRequirementUpdated.Count(), 0);
  // Raises an update with the row gone; a subscription left behind would call into a destroyed
  // component.
  few.Init();
}

TEST_F(RequirementUITest, ARewardRowShowsTheAmountAndPicture) {
  engine::Entity& entity = runtime.CreateEntity("Reward");
  RewardAmountUI& reward = entity.AddComponent<RewardAmountUI>();
  reward.amountText = entity.CreateChild("Amount").AddComponent<engine::Text>();
  reward.image = entity.CreateChild("Picture").AddComponent<engine::Image>();
  reward.Init(1250, "coin");
  EXPECT_EQ(reward.amountText->text, "1250");
  EXPECT_EQ(reward.image->sprite, "coin");
}

}  // namespace
}  // namespace game::testing
