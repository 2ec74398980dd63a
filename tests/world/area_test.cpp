/*
 * Tests how an area gathers its interactables, decides that it is completed, unlocks, saves and
 * takes back a saved record. Each test builds the area "north" from probes, sets their states by
 * hand and then reads the area, the saved record and the list of unlock events. An entry in that
 * list holds the area and a flag that is false for a live unlock and true for one restored from a
 * record.
 */
#include "world/area.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/world_save_data.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

constexpr InteractableType OBSTACLE = InteractableType::OBSTACLE;
constexpr InteractableType REWARD = InteractableType::REWARD;

// The area "north" with two obstacles and a reward box.
class AreaTest : public WorldTest {
 protected:
  AreaTest() {
    // Runs on Visit, not here, so a test may replace it before it calls Map.
    buildMap = [this](engine::Scene& scene) {
      north = BuildArea(scene, "north", {{"gate", OBSTACLE}, {"rock", OBSTACLE}, {"box", REWARD}});
    };
  }
  // Every call visits the map again, so a test calls this once and keeps the reference.
  Area& Map() {
    Visit();
    return *north.area;
  }
  // The indexes follow the order of the list given to BuildArea.
  ProbeInteractable& Gate() { return *north.probes[0]; }
  ProbeInteractable& Rock() { return *north.probes[1]; }
  ProbeInteractable& Box() { return *north.probes[2]; }
  // Empty when no record has been saved for the area.
  static std::optional<AreaData> Saved() { return WorldSaveData::GetArea("north"); }

  Built north;
};

TEST_F(AreaTest, CreationCollectsActiveInteractablesAndCountsObstacles) {
  buildMap = [this](engine::Scene& scene) {
    north = BuildArea(scene, "north", {{"gate", OBSTACLE}, {"box", REWARD}, {"hidden", OBSTACLE}});
    engine::Entity& deeper = north.probes[0]->GetEntity().CreateChild("lever");
    deeper.AddComponent<ProbeInteractable>().key = "lever";
    // Inactive, so it is neither collected nor counted.
    north.probes[2]->GetEntity().SetActive(false);
  };
  Area& area = Map();
  ASSERT_EQ(area.interactables.size(), 3u);
  EXPECT_EQ(area.interactables[0].Get(), north.probes[0]);
  EXPECT_EQ(area.interactables[1]->key, "lever");  // depth first, in hierarchy order
  EXPECT_EQ(area.interactables[2].Get(), north.probes[1]);
  // The gate and the lever count, the latter without its type being set here; the box is a reward
  // and does not.
  EXPECT_EQ(area.tasks, 2);
}

TEST_F(AreaTest, CompletedOnceEveryObstacleIsUsed) {
  Area& area = Map();
  EXPECT_FALSE(area.IsCompleted());
  // A used reward adds nothing to completion, and an obstacle that is merely AVAILABLE, like the
  // rock below, does not count yet.
  Box().SetState(InteractableState::USED);
  Gate().SetState(InteractableState::USED);
  EXPECT_FALSE(area.IsCompleted());
  Rock().SetState(InteractableState::AVAILABLE);
  EXPECT_FALSE(area.IsCompleted());
  Rock().SetState(InteractableState::USED);
  EXPECT_TRUE(area.IsCompleted());
}

TEST_F(AreaTest, AnAreaWithoutObstaclesIsCompletedAtOnce) {
  buildMap = [this](engine::Scene& scene) { north = BuildArea(scene, "north", {{"box", REWARD}}); };
  Area& area = Map();
  // Zero of zero tasks counts as completed, so the first UpdateArea unlocks the area.
  EXPECT_EQ(area.tasks, 0);
  EXPECT_TRUE(area.IsCompleted());
  area.UpdateArea();
  EXPECT_EQ(area.state, AreaState::UNLOCKED);
}

TEST_F(AreaTest, UnlockAnnouncesAndSavesOnlyTheFirstTime) {
  Area& area = Map();
  Gate().SetState(InteractableState::USED);
  area.Unlock();
  // Finds the area unlocked already, so it raises no second event.
  area.Unlock();
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].first, &area);
  EXPECT_FALSE(unlocks[0].second);
  // Used interactables are saved under the area key, an underscore and their own key.
  EXPECT_EQ(Saved(), (AreaData{"north", AreaState::UNLOCKED, {"north_gate"}}));
}

TEST_F(AreaTest, UnlockOnADesignerUnlockedAreaRaisesAndSavesNothing) {
  buildMap = [this](engine::Scene& scene) {
    north = BuildArea(scene, "north", {});
    // Set while the map is built, without Unlock, so no event or record exists beforehand.
    north.area->state = AreaState::UNLOCKED;
  };
  Map().Unlock();
  EXPECT_TRUE(unlocks.empty());
  EXPECT_EQ(Saved(), std::nullopt);
}

TEST_F(AreaTest, UpdateAreaSavesAlwaysAndUnlocksOnEveryCallOnceCompleted) {
  Area& area = Map();
  area.UpdateArea();
  EXPECT_TRUE(unlocks.empty());
  EXPECT_EQ(Saved(), (AreaData{"north", AreaState::LOCKED, {}}));

  Gate().SetState(InteractableState::USED);
  Rock().SetState(InteractableState::USED);
  area.UpdateArea();
  // Unlike Unlock, UpdateArea announces again for an area that is already unlocked, so two calls
  // give two events.
  area.UpdateArea();
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_FALSE(unlocks[0].second);
  EXPECT_FALSE(unlocks[1].second);
  EXPECT_EQ(Saved(), (AreaData{"north", AreaState::UNLOCKED, {"north_gate", "north_rock"}}));
}

TEST_F(AreaTest, ApplyTakesTheStateAndShowsListedInteractablesThatAreNotUnused) {
  Area& area = Map();
  Rock().SetState(InteractableState::AVAILABLE);
  Box().SetState(InteractableState::NOT_AVAILABLE);
  // Empties the probe's record so that the check below sees just what Apply causes.
  Gate().executed.clear();
  area.Apply({"north", AreaState::UNLOCKED, {"north_box", "north_gate", "north_rock", "gate"}});

  EXPECT_EQ(area.state, AreaState::UNLOCKED);
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_TRUE(unlocks[0].second);
  // The unused gate stays as it is; what else is listed becomes used and is shown at once.
  EXPECT_EQ(Gate().GetState(), InteractableState::NOT_USED);
  EXPECT_TRUE(Gate().executed.empty());
  EXPECT_EQ(Rock().GetState(), InteractableState::USED);
  // A single entry of 0: executed once, with no time to play out.
  EXPECT_EQ(Rock().executed, std::vector<float>{0});
  EXPECT_EQ(Box().GetState(), InteractableState::USED);
  EXPECT_EQ(Box().executed, std::vector<float>{0});
}

TEST_F(AreaTest, ApplyOfALockedRecordLocksAgainAndAnotherKeysRecordChangesNothing) {
  Area& area = Map();
  area.Unlock();
  unlocks.clear();
  Rock().SetState(InteractableState::AVAILABLE);

  // The record's key is compared first, so neither its state nor its list is used.
  area.Apply({"south", AreaState::LOCKED, {"north_rock"}});
  EXPECT_EQ(area.state, AreaState::UNLOCKED);
  EXPECT_EQ(Rock().GetState(), InteractableState::AVAILABLE);

  area.Apply({"north", AreaState::LOCKED, {}});
  EXPECT_EQ(area.state, AreaState::LOCKED);
  // Going back to locked raises no unlock event.
  EXPECT_TRUE(unlocks.empty());
}

}  // namespace
}  // namespace game::testing
