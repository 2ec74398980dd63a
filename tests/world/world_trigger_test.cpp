/*
 * Tests the trigger that lets a player use an interactable, covering its cost, confirmation popup,
 * refusals and saved result. Confirm is the player's entry point: it either asks through a popup
 * or, when the use is free, goes straight ahead. Trigger acts without asking, yet still refuses a
 * used, unavailable or unaffordable gate. A successful use spends the artifacts, changes the
 * gate's state, saves it with a cost and starts the interaction. The tests check these effects
 * together, so a refusal must leave all of them undone.
 */
#include "world/world_trigger.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/world_save_data.h"
#include "engine/input.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

using State = InteractableState;

// A gate in the area "north" behind a trigger of 3 artifacts; the player holds 5.
class WorldTriggerTest : public WorldTest {
 protected:
  WorldTriggerTest() {
    buildMap = [this](engine::Scene& scene) {
      gate = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}}).probes[0];
      // The trigger shares the gate's entity but is told explicitly which interactable it drives.
      trigger = &gate->GetEntity().AddComponent<WorldTrigger>();
      trigger->interactable = gate;
      trigger->artifactCost = 3;
      trigger->confirmationheader = "Clear the gate?";
      // The cost takes the place of {0}, giving "Pay 3 artifacts" here.
      trigger->formattedConfirmation = "Pay {0} artifacts";
    };
    // The scene is loaded here, after buildMap is set, so gate and trigger are valid from the
    // first line of each test. Changes to buildMap in a test body would come too late for this
    // load.
    Visit();
  }
  static std::optional<InteractableData> Saved() {
    return WorldSaveData::GetInteractableData("north_gate");
  }
  // Checks that nothing was spent, started or saved. It assumes the initial 5 artifacts, so it
  // does not suit a test that has changed the amount. The expected state is passed in because
  // tests set it themselves.
  void ExpectUntouched(State state) {
    EXPECT_EQ(gate->GetState(), state);
    EXPECT_EQ(Artifacts(), 5);
    EXPECT_EQ(gate->interactionsStarted, 0);
    EXPECT_EQ(Saved(), std::nullopt);
  }

  ProbeInteractable* gate = nullptr;
  WorldTrigger* trigger = nullptr;
};

TEST_F(WorldTriggerTest, ConfirmingAPaidUseAsksFirstThenPaysSavesAndInteracts) {
  trigger->Confirm();
  ConfirmationPopup* confirmation = OpenConfirmation();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->headerTextUI->text, "Clear the gate?");
  EXPECT_EQ(confirmation->confirmationTextUI->text, "Pay 3 artifacts");
  EXPECT_EQ(confirmation->costTextUI->text, "3");
  EXPECT_EQ(confirmation->spriteRenderer->sprite, "warning");
  // Opening the popup must have no effect of its own; payment waits for the button.
  ExpectUntouched(State::NOT_USED);

  // Runs the whole use within the click: 5 artifacts less 3 leaves 2, and the record holds the new
  // state with the cost of 3.
  confirmation->confirmButton->onClick.Invoke();
  EXPECT_EQ(Artifacts(), 2);
  EXPECT_EQ(gate->GetState(), State::USED);
  EXPECT_EQ(Saved(), (InteractableData{State::USED, 3}));
  EXPECT_EQ(gate->interactionsStarted, 1);
}

TEST_F(WorldTriggerTest, WhatCannotBeAffordedIsOfferedAsAShopLinkAndATriggerDoesNothing) {
  // One short of the cost of 3.
  SetAmount(artifact, 2);
  EXPECT_FALSE(trigger->CanAfford());
  trigger->Confirm();
  ConfirmationPopup* confirmation = OpenConfirmation();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->costTextUI->text, "BUY MORE");
  Popups().ClosePopup();

  // Called directly to show that the affordability check also guards Trigger, not just the popup.
  trigger->Trigger();
  EXPECT_EQ(Artifacts(), 2);
  EXPECT_EQ(gate->GetState(), State::NOT_USED);
  EXPECT_EQ(Saved(), std::nullopt);
  EXPECT_EQ(NotificationKind(), "");  // no note for a want of artifacts
}

// One free use: the gate's state and cost beforehand, then the expected state and record. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct FreeCase {
  const char* name;
  State before;
  int cost;
  State after;
  InteractableData saved;
};

class FreeUseTest : public WorldTriggerTest, public ::testing::WithParamInterface<FreeCase> {};

// The saved cost is the one that applies once the state has changed.
TEST_P(FreeUseTest, TriggersAtOnceWithoutConfirmationAndSpendsNothing) {
  gate->state = GetParam().before;
  trigger->artifactCost = GetParam().cost;
  trigger->stateAfterTrigger = GetParam().after;
  trigger->Confirm();
  EXPECT_FALSE(Popups().HasPopup());
  EXPECT_EQ(Artifacts(), 5);
  EXPECT_EQ(gate->GetState(), GetParam().after);
  EXPECT_EQ(Saved(), GetParam().saved);
  EXPECT_EQ(gate->interactionsStarted, 1);
}

// A use is free either because the gate is already AVAILABLE or because the cost is 0. In the
// first case the cost of 3 is not charged, but it is saved since it applies again to USED; if the
// gate stays AVAILABLE, 0 is saved.
INSTANTIATE_TEST_SUITE_P(
    Uses, FreeUseTest,
    ::testing::Values(FreeCase{"Available", State::AVAILABLE, 3, State::USED, {State::USED, 3}},
                      FreeCase{"AvailableStaysAvailable",
                               State::AVAILABLE,
                               3,
                               State::AVAILABLE,
                               {State::AVAILABLE, 0}},
                      FreeCase{"CostsNothing", State::NOT_USED, 0, State::USED, {State::USED, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

class RefusedStateTest : public WorldTriggerTest, public ::testing::WithParamInterface<State> {};

TEST_P(RefusedStateTest, ConfirmAndTriggerShowTheAlertAndDoNothing) {
  gate->state = GetParam();
  trigger->Confirm();
  EXPECT_FALSE(Popups().HasPopup());
  ASSERT_EQ(NotificationKind(), "alert");
  platform::NotificationWidget* note = NotificationHandler::Instance()->Notification();
  EXPECT_EQ(note->Title(), "Item unavailable");
  EXPECT_EQ(note->Message(), "This item has already been used or activated.");
  ExpectUntouched(GetParam());

  Seconds(5);  // the alert goes away
  // The first alert has to be gone by now, or the check below could pass on it without Trigger
  // having shown one.
  trigger->Trigger();
  EXPECT_EQ(NotificationKind(), "alert");
  ExpectUntouched(GetParam());
}

INSTANTIATE_TEST_SUITE_P(States, RefusedStateTest,
                         ::testing::Values(State::USED, State::NOT_AVAILABLE));

TEST_F(WorldTriggerTest, ConfirmIsIgnoredWhilePointingAtTheInterfaceOrWhileAPopupIsOpen) {
  engine::Input::Get().SetPointerOverUITest([](engine::Vec2) { return true; });
  trigger->Confirm();
  EXPECT_FALSE(Popups().HasPopup());

  // The pointer test must be cleared first, otherwise it alone would block the next Confirm and
  // the open popup would prove nothing.
  engine::Input::Get().SetPointerOverUITest(nullptr);
  Popups().ShowConfirmation("Other", "", 1, true, "", nullptr);
  engine::Entity* other = Popups().OpenPopupEntity();
  // An AVAILABLE gate would be used at once without a popup, so an untouched gate shows that
  // Confirm itself was ignored, not that a second popup failed to open.
  gate->state = State::AVAILABLE;
  trigger->Confirm();
  EXPECT_EQ(Popups().OpenPopupEntity(), other);
  ExpectUntouched(State::AVAILABLE);
}

TEST_F(WorldTriggerTest, AConfirmationOutlivingItsTriggerConfirmsNothing) {
  trigger->Confirm();
  ConfirmationPopup* confirmation = OpenConfirmation();
  ASSERT_NE(confirmation, nullptr);
  runtime.Destroy(*trigger);
  // A frame is stepped so that the removal is complete before the button is pressed. The popup
  // stays open with its callback, which must cope with the trigger being gone.
  runtime.Step(FRAME);
  confirmation->confirmButton->onClick.Invoke();
  ExpectUntouched(State::NOT_USED);
}

}  // namespace
}  // namespace game::testing
