/*
 * Checks how the run's goal controller picks its goals, shows them as rows and announces the end
 * of the run. The preset broadcast starts it: stored goals are used if they all resolve, otherwise
 * the preset's collections are drawn from, and each goal is initialised and given a row. Touches
 * and swipes then reach the goals by broadcast, and the goals' own events drive the rows and the
 * controller. A win is announced with the goal list, a loss with none. Goals outlive scenes and
 * controllers, so the last tests check that no subscription stays behind on them.
 */
#include "goals/requirement_controller.h"

#include <gtest/gtest.h>

#include "goal_rig.h"
#include "runner/health.h"
#include "support/logged_errors.h"

namespace game::testing {
namespace {

class RequirementControllerTest : public GoalRig {
 protected:
  // Writes a fresh player record holding these goals for the next level. Call it before SetUpRun,
  // since the controller chooses its goals when the preset is announced.
  void StoreGoals(std::vector<Requirement*> goals) {
    PlayerData record;
    record.nextLevelSettings = NextLevelSettings{Style::JUNGLE, Difficulty::EASY, std::move(goals)};
    WorldSaveData::SetPlayerData(record);
  }
  void Touches(const std::string& id, int count) {
    for (int i = 0; i < count; ++i) Touch(id);
  }
  // Gives a braced list its vector type, so the expectation macros can compare it with the
  // controller's list or with an announcement.
  std::vector<Requirement*> List(std::initializer_list<Requirement*> goals) { return goals; }
};

TEST_F(RequirementControllerTest, HoldsNoGoalsBeforeARunIsSetUp) {
  EXPECT_TRUE(MakeController().GetRequirements().empty());
}

TEST_F(RequirementControllerTest, StoredGoalsAreTakenWhenEveryOneResolves) {
  CollectionRequirement& gems = CollectionGoal("gems", 3, gem);
  SwipeRequirement& few = SwipeGoal("few", 10);
  // The draw would give gems alone, so finding both goals, in stored order, proves that the stored
  // list was used.
  drawn.requirements = {&gems};
  StoreGoals({&few, &gems});
  MakeController();
  SetUpRun();
  EXPECT_EQ(controller->GetRequirements(), List({&few, &gems}));
}

// A stored list that cannot be used: none, empty, or with an entry no longer in the content.
class UnusableStoredGoals : public RequirementControllerTest,
                            public ::testing::WithParamInterface<int> {};

// Case 0 stores nothing, case 1 an empty list and case 2 a good goal beside a missing one. In the
// last the whole list is dropped, not just the bad entry: gems resolves, yet only keys is played.
TEST_P(UnusableStoredGoals, AreReplacedByADrawOfThePreset) {
  CollectionRequirement& gems = CollectionGoal("gems", 3, gem);
  CollectionRequirement& keys = CollectionGoal("keys", 1, key);
  drawn.requirements = {&keys};
  if (GetParam() == 1) StoreGoals({});
  if (GetParam() == 2) StoreGoals({&gems, nullptr});
  MakeController();
  SetUpRun();
  EXPECT_EQ(controller->GetRequirements(), List({&keys}));
}

INSTANTIATE_TEST_SUITE_P(NoneEmptyOrMissingEntry, UnusableStoredGoals, ::testing::Values(0, 1, 2));

TEST_F(RequirementControllerTest, ADrawnCollectionWithAMissingGoalFailsTheSetUp) {
  testing_support::ExpectErrors expectErrors;  // the failed set-up
  // Unlike a missing stored goal, which falls back to a draw, a missing goal in the drawn
  // collection has nothing to fall back on: the set-up fails and the controller is left without
  // goals.
  drawn.requirements = {nullptr};
  MakeController();
  SetUpRun();  // the failure is logged by the raise
  EXPECT_TRUE(controller->GetRequirements().empty());
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(RequirementControllerTest, OneRowPerGoalInOrderShowingTheFreshState) {
  CollectionRequirement& gems = CollectionGoal("gems", 3, gem);
  // Set-up has to initialise the goal before the row shows it: with the old 8 still counted, 3 - 8
  // would leave a negative amount instead of "3".
  gems.currentValue = 8;  // left over from an earlier run
  SwipeRequirement& few = SwipeGoal("few", 20);
  drawn.requirements = {&gems, &few};
  MakeController();
  SetUpRun();
  ASSERT_EQ(canvas->ChildCount(), 2);
  EXPECT_TRUE(Row(0).requirement == &gems);
  EXPECT_EQ(Row(0).reqImage->sprite, "gems_icon");
  EXPECT_EQ(Shown(Row(0)), "3");
  EXPECT_FALSE(Ticked(Row(0)));
  EXPECT_TRUE(Row(1).requirement == &few);
  EXPECT_EQ(Shown(Row(1)), "20 left");
  EXPECT_FALSE(Ticked(Row(1)));  // a limit kept, not a goal reached
}

// The list is checked for being empty before each touch, so the win comes with the third gem and
// not earlier. The fourth makes the goal raise completion again, which the controller must not
// announce a second time.
TEST_F(RequirementControllerTest, ThreePickupsCountTheRowDownAndWinOnce) {
  CollectionRequirement& gems = CollectionGoal("gems", 3, gem);
  drawn.requirements = {&gems};
  MakeController();
  SetUpRun();
  std::vector<std::string> shown{Shown(Row(0))};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(announcements.empty());
    Touch("gem");
    shown.push_back(Shown(Row(0)));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_TRUE(Ticked(Row(0)));
  ASSERT_EQ(announcements.size(), 1u);
  EXPECT_EQ(announcements[0], List({&gems}));
  Touch("gem");
  EXPECT_EQ(announcements.size(), 1u);
  EXPECT_EQ(Shown(Row(0)), "0");  // a negative amount leaves the row as it was
}

TEST_F(RequirementControllerTest, TheRunIsWonOnlyWhenTheLastCollectionGoalCompletes) {
  CollectionRequirement& gems = CollectionGoal("gems", 2, gem);
  CollectionRequirement& keys = CollectionGoal("keys", 1, key);
  SwipeRequirement& few = SwipeGoal("few", 1);
  // Keys completes first and announces nothing, because gems is still open; the second gem then
  // decides the run. The swipe goal is in the announced list even though two swipes broke its
  // limit of one, so whoever receives the list has to ask each goal whether it succeeded.
  drawn.requirements = {&gems, &keys, &few};
  MakeController();
  SetUpRun();
  Touch("key");
  Swipe();
  Swipe();  // past the limit: the run can still be won
  EXPECT_TRUE(announcements.empty());
  Touches("gem", 2);
  ASSERT_EQ(announcements.size(), 1u);
  EXPECT_EQ(announcements[0], List({&gems, &keys, &few}));
  EXPECT_FALSE(few.IsSuccess());
}

// Swipe goals never complete anything and an empty list has nothing to complete: only a loss
// ends such a run.
TEST_F(RequirementControllerTest, SwipeOnlyOrNoGoalsEndOnlyByALoss) {
  for (bool withSwipeGoal : {true, false}) {
    SCOPED_TRACE(withSwipeGoal);
    announcements.clear();
    drawn.requirements.clear();
    if (withSwipeGoal) drawn.requirements = {&SwipeGoal("few", 2)};
    // One controller serves both passes, and the second set-up replaces the first one's goals.
    // Another controller would answer the same broadcasts, and MakeController would add a second
    // recorder, so the loss would be listed more than once.
    if (!controller) MakeController();
    SetUpRun();
    Swipe();
    Touch("gem");
    EXPECT_TRUE(announcements.empty());
    Health::OnHealthDepleted.Raise();
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0], std::nullopt);
  }
}

// The count goes 1, loss, 2, revival, 3. The second gem meets the target while the run is decided,
// so no win is announced then. After the revival the next gem raises completion again, past the
// target, and that one is announced.
TEST_F(RequirementControllerTest, ALossEndsTheGoalsUntilARevivalKeepingTheirProgress) {
  CollectionRequirement& gems = CollectionGoal("gems", 2, gem);
  drawn.requirements = {&gems};
  MakeController();
  SetUpRun();
  Touch("gem");
  Health::OnHealthDepleted.Raise();
  Touch("gem");  // complete now, but the run is already decided
  ASSERT_EQ(announcements.size(), 1u);
  EXPECT_EQ(announcements[0], std::nullopt);
  EXPECT_EQ(Shown(Row(0)), "0");  // the row keeps following its goal

  Health::OnRevive.Raise();
  // The revival did not initialise the goal again; otherwise this would be 0 and one more gem
  // would not win.
  EXPECT_EQ(gems.currentValue, 2);
  Touch("gem");
  ASSERT_EQ(announcements.size(), 2u);
  EXPECT_EQ(announcements[1], List({&gems}));
}

// Each revival makes the controller listen to its goals again. If that added to the existing
// subscriptions, the single gem would be announced several times.
TEST_F(RequirementControllerTest, ARevivalWithoutALossStillAnnouncesTheWinOnce) {
  CollectionRequirement& gems = CollectionGoal("gems", 1, gem);
  drawn.requirements = {&gems};
  MakeController();
  SetUpRun();
  Health::OnRevive.Raise();
  Health::OnRevive.Raise();
  Touch("gem");
  EXPECT_EQ(announcements.size(), 1u);
}

TEST_F(RequirementControllerTest, ADisabledControllerTakesNoRunAndAnnouncesNoLoss) {
  drawn.requirements = {&CollectionGoal("gems", 1, gem)};
  // Disabled before the run is set up, so neither the preset nor the depleted health gets through
  // to it.
  MakeController().SetEnabled(false);
  SetUpRun();
  Health::OnHealthDepleted.Raise();
  EXPECT_TRUE(controller->GetRequirements().empty());
  EXPECT_TRUE(announcements.empty());
}

// Goal assets outlive the run scene: its rows and controller must never be called again.
TEST_F(RequirementControllerTest, GoalsOfAnEndedSceneCallNoRowOrControllerOfIt) {
  CollectionRequirement& gems = CollectionGoal("gems", 1, gem);
  SwipeRequirement& few = SwipeGoal("few", 3);
  drawn.requirements = {&gems, &few};
  runtime.Scenes().SetBuildList({{"Run", [](engine::Scene&) {}}, {"Map", [](engine::Scene&) {}}});
  // A scene is loaded first so that the controller and its rows belong to it and go when Map
  // replaces it. The step carries out the load, and the runner is made anew because the earlier
  // one does not survive it.
  runtime.Scenes().LoadScene("Run");
  runtime.Step(1.f / 60);
  runner = &runtime.CreateEntity("Runner");
  MakeController();
  SetUpRun();
  runtime.Scenes().LoadScene("Map");
  runtime.Step(1.f / 60);

  // Checked before the goals are used again, so a subscription left by the old rows or controller
  // shows up here.
  EXPECT_EQ(gems.OnRequirementUpdated.Count(), 0);
  EXPECT_EQ(gems.OnRequirementCompleted.Count(), 0);
  EXPECT_EQ(few.OnRequirementUpdated.Count(), 0);
  gems.Init();  // a later run using the same goals
  few.Init();
  runner = &runtime.CreateEntity("Runner");
  Touch("gem");
  Swipe();
  // One gem meets the amount of 1, so the goal does complete; the old controller would have
  // announced a win if it were still subscribed.
  EXPECT_EQ(gems.currentValue, 1);
  EXPECT_TRUE(announcements.empty());
}

TEST(RequirementControllerLifetime, GoalsRaisedAfterTheGameEndedReachNothing) {
  // Templates, goals, collection and preset are declared outside the inner block so that they
  // outlive the runtime, the controller and its rows.
  engine::EntityTemplate gem = PickupTemplate("gem");
  engine::EntityTemplate row = GoalRowTemplate();
  CollectionRequirement gems;
  gems.collectable = &gem;
  gems.amount = 1;
  SwipeRequirement few;
  few.maxSwipes = 2;
  RequirementCollection drawn;
  drawn.requirements = {&gems, &few};
  DifficultySetting preset;
  preset.requirementCollections = {&drawn};
  {
    engine::Runtime runtime;
    platform::MemorySaveStore store;
    SaveData::UseStore(store);
    engine::Entity& entity = runtime.CreateEntity("Goals");
    auto& controller = entity.AddComponent<RequirementController>();
    // The controller's own entity serves as the canvas, so the rows become its children and end
    // with it.
    controller.canvas = &entity;
    controller.reqUIPrefab = &row;
    LevelController::OnDifficultyChanged.Raise(preset);
  }
  // No runtime now: the goals' own raisers must find no row or controller to call.
  few.InputController_OnSwipe(SwipeDirection::NORTH);
  // Init publishes the fresh value to whoever is subscribed, so a row left behind would be called
  // here after its destruction.
  few.Init();
  gems.Init();
  EXPECT_EQ(gems.OnRequirementUpdated.Count(), 0);
  EXPECT_EQ(gems.OnRequirementCompleted.Count(), 0);
  EXPECT_EQ(few.OnRequirementUpdated.Count(), 0);
}

}  // namespace
}  // namespace game::testing
