/*
 * Tests how an interactable forms its key, restores its saved state on a scene load, runs an
 * interaction and changes state. The fixture only prepares the map, so each test can first write
 * save data or replace the builder and then call Visit. Restoring happens during Visit, and the
 * probe's record of Execute calls shows whether the restored state was also displayed. Timed
 * behaviour is checked by stepping simulated seconds.
 */
#include "world/world_interactable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world_save_data.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

using State = InteractableState;

// A gate in the area "north" and a sign outside any area.
class WorldInteractableTest : public WorldTest {
 protected:
  WorldInteractableTest() {
    buildMap = [this](engine::Scene& scene) {
      // Both pointers are filled when the scene is built, so they are null until Visit.
      gate = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}}).probes[0];
      sign = &scene.CreateEntity("sign").AddComponent<ProbeInteractable>();
      sign->key = "sign";
    };
  }

  ProbeInteractable* gate = nullptr;
  ProbeInteractable* sign = nullptr;
};

TEST_F(WorldInteractableTest, TheFullKeyIsPrefixedWithTheAreasKey) {
  Visit();
  EXPECT_EQ(gate->GetKey(), "north_gate");
  EXPECT_EQ(gate->GetArea()->key, "north");
  EXPECT_EQ(sign->GetKey(), "sign");
  EXPECT_EQ(sign->GetArea(), nullptr);
}

TEST_F(WorldInteractableTest, ADesignerSetAreaIsKept) {
  buildMap = [this](engine::Scene& scene) {
    Built south = BuildArea(scene, "south", {});
    gate = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}}).probes[0];
    // Set while the entities are still dormant, before the interactable looks for an area itself.
    // The gate remains a child of north, so a south prefix proves that the assigned area wins over
    // the parent.
    gate->area = south.area;
  };
  Visit();
  EXPECT_EQ(gate->GetKey(), "south_gate");
}

// A saved state and whether restoring it should call Execute.
struct RestoreCase {
  State saved;
  bool executed;
};

class RestoreTest : public WorldInteractableTest,
                    public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, ASceneLoadTakesTheSavedStateAndShowsUsedAndAvailableAtOnce) {
  // Must be written before Visit, as the restore reads it during the load, and under the full key
  // with the area's prefix.
  WorldSaveData::SetInteractableData("north_gate", {GetParam().saved, 7});
  Visit();
  EXPECT_EQ(gate->GetState(), GetParam().saved);
  // Exactly one call with duration 0 is expected, meaning the result is shown at once rather than
  // played over time.
  EXPECT_EQ(gate->executed, GetParam().executed ? std::vector<float>{0} : std::vector<float>{});
  EXPECT_FALSE(log.ContainsText("No interactable data found for north_gate"));
}

INSTANTIATE_TEST_SUITE_P(States, RestoreTest,
                         ::testing::Values(RestoreCase{State::NOT_USED, false},
                                           RestoreCase{State::USED, true},
                                           RestoreCase{State::NOT_AVAILABLE, false},
                                           RestoreCase{State::AVAILABLE, true}));

TEST_F(WorldInteractableTest, WithoutARecordTheDesignerStateStaysWithAWarning) {
  buildMap = [this](engine::Scene& scene) {
    gate = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}}).probes[0];
    // AVAILABLE is a state that a restore would execute, so the empty record below shows that the
    // restore was skipped, not merely that the state had nothing to show.
    gate->state = State::AVAILABLE;
  };
  Visit();
  EXPECT_EQ(gate->GetState(), State::AVAILABLE);
  EXPECT_TRUE(gate->executed.empty());
  EXPECT_TRUE(log.Contains("No interactable data found for north_gate", engine::LogLevel::Debug));
}

TEST_F(WorldInteractableTest, EveryLoadRestoresAgainAndADisabledOneIsLeftOut) {
  WorldSaveData::SetInteractableData("sign", {State::USED, 1});
  Visit();
  EXPECT_EQ(sign->executed.size(), 1u);
  sign->SetEnabled(false);
  // Raising the event by hand repeats the restore without rebuilding the scene, so sign stays the
  // same object and its count carries on: 1 after the visit, still 1 while disabled, 2 once
  // enabled again.
  runtime.Scenes().sceneLoaded.Raise({"WorldMap", 0});
  EXPECT_EQ(sign->executed.size(), 1u);
  sign->SetEnabled(true);
  runtime.Scenes().sceneLoaded.Raise({"WorldMap", 0});
  EXPECT_EQ(sign->executed.size(), 2u);
}

TEST_F(WorldInteractableTest, InteractStartsTheInteractionAndRaisesAfterInteractOneSecondLater) {
  Visit();
  std::vector<std::string> events;
  gate->OnInteract.AddListener(nullptr, [&] { events.push_back("interact"); });
  gate->AfterInteract.AddListener(nullptr, [&] { events.push_back("after"); });
  gate->Interact();
  EXPECT_EQ(events, std::vector<std::string>{"interact"});
  EXPECT_EQ(gate->interactionsStarted, 1);
  // Interact by itself leaves the state alone; changing it is up to the caller.
  EXPECT_EQ(gate->GetState(), State::NOT_USED);
  // The waits add up to 0.9, 1.1 and 2.1 seconds. They fall on either side of the one-second mark
  // for AfterInteract and then past the probe's two-second interaction, so AfterInteract does not
  // wait for the interaction to end.
  Seconds(0.9f);
  EXPECT_EQ(events.size(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"interact", "after"}));
  Seconds(1);
  EXPECT_EQ(gate->interactionsEnded, 1);
}

TEST_F(WorldInteractableTest, ExecuteRaisesOnExecute) {
  Visit();
  int raised = 0;
  gate->OnExecute.AddListener(nullptr, [&] { ++raised; });
  gate->Execute(2);
  EXPECT_EQ(raised, 1);
}

TEST_F(WorldInteractableTest, ToggleStateUsesOrUnusesAndAnnouncesOnlyChanges) {
  Visit();
  std::vector<State> announced;
  WorldInteractable::OnStateChanged.Subscribe(
      nullptr, [&](WorldInteractable& changed) { announced.push_back(changed.GetState()); });
  struct Toggle {
    State from, to;
  };
  // Only USED goes back to NOT_USED; each of the other three states becomes USED.
  for (Toggle toggle :
       {Toggle{State::AVAILABLE, State::USED}, Toggle{State::USED, State::NOT_USED},
        Toggle{State::NOT_USED, State::USED}, Toggle{State::NOT_AVAILABLE, State::USED}}) {
    // Written straight to the field, which announces nothing, so the list holds only what the
    // toggles and SetState report.
    gate->state = toggle.from;
    gate->ToggleState();
    EXPECT_EQ(gate->GetState(), toggle.to);
  }
  gate->SetState(State::USED);
  // The last set changes nothing, so it is not announced.
  EXPECT_EQ(announced,
            (std::vector<State>{State::USED, State::NOT_USED, State::USED, State::USED}));
}

}  // namespace
}  // namespace game::testing
