/*
 * Checks how the world controller ties the path finder to the moves owned, through the step limit,
 * the charge for a walk and the saving of the character's place, and what a load restores. Flags
 * and saved data must be set before Start, which sets the moves, visits the map and only then
 * hands the finder its walker. Walks go through Plan and Confirm and are stepped until the walker
 * stops. The inventory and the saved data are reached through shared access, not through fixture
 * members.
 */
#include "world/world_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/canvas_group.h"
#include "engine/math/quaternion.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "platform/walk_grid.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

using platform::GridCell;

// An open 8 by 8 grid with the character on cell (0, 0), the controller and its path finder, the
// area "north" with a gate, and an interface group that a run left not interactable.
class WorldControllerTest : public WorldTest {
 protected:
  WorldControllerTest() {
    buildMap = [this](engine::Scene& scene) {
      // The flag decides whether the walker is created before or after the controller, so both
      // creation orders can be tested.
      if (walkerFirst) BuildWalker(scene);
      engine::Entity& entity = scene.CreateEntity("World");
      finder = &entity.AddComponent<platform::GridPathFinder>();
      finder->grid = &grid;
      controller = &entity.AddComponent<WorldController>();
      if (!walkerFirst) BuildWalker(scene);
      north = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}});
      group = &scene.CreateEntity("Hud").AddComponent<engine::CanvasGroup>();
      group->interactable = false;
    };
  }
  void BuildWalker(engine::Scene& scene) {
    engine::Entity& entity = scene.CreateEntity("Player");
    walker = &entity.AddComponent<platform::GridWalker>();
    walker->grid = &grid;
    entity.GetTransform().SetPosition(grid.CellCenter({0, 0}));
  }
  void Start(int ownedMoves) {
    // The amount is set before the visit because the load derives the step limit from it.
    SetAmount(moves, ownedMoves);
    Visit();
    // The walker pointer is filled while the map is built, so this link can only be made after the
    // visit.
    finder->walker = walker;
  }
  // Plans to the cell and hands the path over.
  bool WalkTo(GridCell cell) {
    if (!finder->Plan(cell)) return false;
    return finder->Confirm();
  }
  void FinishWalk() {
    // The cap of 200 frames keeps a walk that never ends from hanging the test.
    for (int i = 0; i < 200 && walker->IsWalking(); ++i) runtime.Step(FRAME);
  }

  platform::WalkGrid grid{8, 8};
  bool walkerFirst = true;
  platform::GridPathFinder* finder = nullptr;
  platform::GridWalker* walker = nullptr;
  WorldController* controller = nullptr;
  Built north;
  engine::CanvasGroup* group = nullptr;
};

struct LimitCase {
  int moves;
  int limit;
};

class StepLimitTest : public WorldControllerTest,
                      public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StepLimitTest, ALoadLimitsWalksToTenStepsAndTheMovesOwned) {
  Start(GetParam().moves);
  EXPECT_EQ(finder->StepLimit(), GetParam().limit);
  // With no moves owned, even the neighbouring cell is refused.
  EXPECT_EQ(finder->Plan({1, 0}), GetParam().moves > 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, StepLimitTest,
                         ::testing::Values(LimitCase{0, 0}, LimitCase{5, 5}, LimitCase{10, 10},
                                           LimitCase{25, 10}));

TEST_F(WorldControllerTest, TheLimitFollowsEveryChangeOfMovesAndOnlyOfMoves) {
  Start(5);
  ItemManager& inventory = *ItemManager::Instance();
  inventory.AddAmount(moves, 3);
  EXPECT_EQ(finder->StepLimit(), 8);
  inventory.AddAmount(moves, 4);  // a dice roll while the map is shown
  // Twelve moves are owned now, but the limit stops at ten.
  EXPECT_EQ(finder->StepLimit(), 10);
  inventory.Spend(moves, 10);
  // 12 - 10 = 2, which shows that the cap applied to the limit and not to the amount owned.
  EXPECT_EQ(finder->StepLimit(), 2);
  // Seven differs from the two moves owned, so any recalculation set off by the artifact would
  // show.
  finder->SetStepLimit(7);
  inventory.AddAmount(artifact, 1);
  EXPECT_EQ(finder->StepLimit(), 7);
}

TEST_F(WorldControllerTest, AWalkIsPaidWhenItStartsAndItsEndIsSaved) {
  Start(5);
  ASSERT_TRUE(WalkTo({3, 0}));  // four cells, three steps
  // The three steps are charged as soon as the walk is confirmed, while the position is saved only
  // at its end.
  EXPECT_EQ(Moves(), 2);
  EXPECT_EQ(finder->StepLimit(), 2);
  EXPECT_EQ(WorldSaveData::GetPlayerPosition(), std::nullopt);

  FinishWalk();
  ASSERT_EQ(walker->CurrentCell(), (GridCell{3, 0}));
  EXPECT_EQ(WorldSaveData::GetPlayerPosition(), TransformData::Of(walker->GetTransform()));
  EXPECT_FALSE(finder->Plan({3, 3}));  // three steps over the two moves left
  // Two steps use up exactly the two moves left.
  EXPECT_TRUE(WalkTo({3, 2}));
  EXPECT_EQ(Moves(), 0);
}

TEST_F(WorldControllerTest, AWalkerWakingAfterTheControllerIsFoundOnLoad) {
  walkerFirst = false;
  Start(5);
  EXPECT_EQ(controller->player.Get(), walker);
  ASSERT_TRUE(WalkTo({1, 0}));
  FinishWalk();
  EXPECT_EQ(WorldSaveData::GetPlayerPosition(), TransformData::Of(walker->GetTransform()));
}

TEST_F(WorldControllerTest, ALoadWithoutSavedDataKeepsTheScenesPlacementAndDesignerStates) {
  Start(5);
  EXPECT_EQ(walker->CurrentCell(), (GridCell{0, 0}));
  EXPECT_EQ(north.area->state, AreaState::LOCKED);
  EXPECT_TRUE(unlocks.empty());
  EXPECT_TRUE(group->interactable);
}

TEST_F(WorldControllerTest, ALoadRestoresTheCharactersPlaceAndTheAreasRecords) {
  const TransformData saved{grid.CellCenter({5, 6}), engine::Quat::Euler(0, 90, 0)};
  SaveData::Set(WorldSaveData::PLAYER_KEY, saved, WorldSaveData::DATA_FILE);
  WorldSaveData::SaveArea("north", {"north", AreaState::UNLOCKED, {"north_gate"}});
  WorldSaveData::SetInteractableData("north_gate", {InteractableState::USED, 1});
  Start(5);

  // Compared by distance with a small tolerance, as the position has been through saving and
  // loading.
  EXPECT_LT((walker->GetTransform().Position() - saved.position).Length(), 1e-5f);
  EXPECT_TRUE(engine::Quat::Approximately(walker->GetTransform().Rotation(), saved.rotation));
  EXPECT_EQ(walker->CurrentCell(), (GridCell{5, 6}));
  EXPECT_EQ(north.area->state, AreaState::UNLOCKED);
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_TRUE(unlocks[0].second);
  EXPECT_EQ(north.probes[0]->GetState(), InteractableState::USED);
  EXPECT_FALSE(north.probes[0]->executed.empty());
}

TEST_F(WorldControllerTest, TapsAreIgnoredWhileAPopupIsOpen) {
  Start(5);
  Popups().ShowConfirmation("Other", "", 1, true, "", nullptr);
  EXPECT_FALSE(finder->Plan({1, 0}));
  Popups().ClosePopup();
  // Gives the popup a second to go away before taps must count again.
  Seconds(1);
  EXPECT_TRUE(finder->Plan({1, 0}));
}

TEST_F(WorldControllerTest, ADisabledControllerNeitherChargesNorFollowsTheMoves) {
  Start(5);
  controller->SetEnabled(false);
  ItemManager::Instance()->AddAmount(moves, 1);
  // Six moves are owned, but the limit keeps the value from before the controller was disabled.
  EXPECT_EQ(finder->StepLimit(), 5);
  ASSERT_TRUE(WalkTo({2, 0}));
  FinishWalk();
  // 5 + 1 = 6: the finder and the walker still carry out the two steps, but nobody charges for
  // them.
  EXPECT_EQ(Moves(), 6);
  EXPECT_EQ(WorldSaveData::GetPlayerPosition(), std::nullopt);
}

}  // namespace
}  // namespace game::testing
