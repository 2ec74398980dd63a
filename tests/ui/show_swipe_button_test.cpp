/*
 * Checks that the swipe hint hides after more swipes than its threshold, and that a hint with a
 * canvas group stays invisible until play starts. Swipes are raised directly on the controller's
 * event, so counting needs no input and no frames.
 */
#include "ui/show_swipe_button.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "core/time_controller.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "runner/input_controller.h"

namespace game {
namespace {

class ShowSwipeButtonTest : public ::testing::Test {
 protected:
  static void Swipe(int times) {
    // One fixed direction will do, as these tests look at the number of swipes.
    for (int i = 0; i < times; ++i) InputController::OnSwipe.Raise(SwipeDirection::NORTH);
  }

  engine::Runtime runtime;
  engine::Entity& hint = runtime.CreateEntity("SwipeHint");
  ShowSwipeButton& button = hint.AddComponent<ShowSwipeButton>();
};

struct SwipesCase {
  const char* name;
  int threshold;
  int swipes;
  bool shown;
};

class SwipeCountTest : public ShowSwipeButtonTest,
                       public ::testing::WithParamInterface<SwipesCase> {};

TEST_P(SwipeCountTest, HidesOnceTheSwipesPassTheThreshold) {
  // The threshold itself is still allowed: with 3 the third swipe keeps the hint and the fourth
  // hides it, while with 0 the first one does.
  button.swipeAmountThreshhold = GetParam().threshold;
  Swipe(GetParam().swipes);
  EXPECT_EQ(hint.ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeCountTest,
                         ::testing::Values(SwipesCase{"ThreeOfThree", 3, 3, true},
                                           SwipesCase{"FourthOfThree", 3, 4, false},
                                           SwipesCase{"NoneOfThree", 3, 0, true},
                                           SwipesCase{"FirstOfZero", 0, 1, false}),
                         CaseName{});

TEST_F(ShowSwipeButtonTest, KeepsItsCountWhenShownAgainAndCountsNothingWhileHidden) {
  // The threshold is left at its default, which four swipes exceed.
  Swipe(4);
  ASSERT_FALSE(hint.ActiveSelf());
  Swipe(2);
  EXPECT_EQ(button.swipes, 4) << "hidden, it does not listen";
  hint.SetActive(true);
  // The count goes from 4 to 5, still above the threshold, so a single swipe hides the hint again.
  Swipe(1);
  EXPECT_EQ(button.swipes, 5);
  EXPECT_FALSE(hint.ActiveSelf()) << "the count was not reset";
}

// Under the start popup the hint only peeked out from the popup's edge.
TEST_F(ShowSwipeButtonTest, StaysOutOfSightUntilPlayStarts) {
  engine::Entity& entity = runtime.CreateEntity("GroupedHint");
  auto& group = entity.AddComponent<engine::CanvasGroup>();
  // A separate entity is used because the fixture's hint has no group.
  entity.AddComponent<ShowSwipeButton>().group = &group;
  runtime.Step(1 / 60.f);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable);

  // No frame is stepped before the checks, so the hint has to react to the start itself.
  TimeController::StartGame();
  EXPECT_EQ(group.alpha, 1);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_TRUE(group.interactable);

  // Shown again once play has started, it shows at once.
  entity.SetActive(false);
  // Zeroed by hand, so the 1 expected below can only come from the hint being activated again.
  group.alpha = 0;
  entity.SetActive(true);
  EXPECT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace game
