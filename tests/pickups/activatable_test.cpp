/*
 * Follows one power-up button from idle through active and cooldown and back to idle. Starting the
 * run puts the button into a cooldown, so most tests call StartIdle first, then press with Use and
 * advance simulated time. The effect records its starts, its ends and the fraction passed to it at
 * each step, which the tests compare with the button's state, label, shade and remaining uses.
 * Parameterised cases repeat a second press and a deactivation in both the active and the cooldown
 * phase.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "powerup_rig.h"

namespace game::testing {
namespace {

// One button over a recording power-up of a 1-second use (51 steps of 0.02 s, 102 frames) and a
// 2-second cooldown, with three uses in the inventory.
class ActivatableTest : public ::testing::Test, public PowerupRig {
 protected:
  // The effect must stay declared before the button: members are initialised in declaration order,
  // and AddButton needs a reference that is already bound.
  ActivatableTest()
      : effect(AddPowerup<RecordingPowerup>("Effect",
                                            [](RecordingPowerup& p) {
                                              p.duration = 1;
                                              p.cooldown = 2;
                                            })),
        button(AddButton(effect)) {}

  // Starts the run and waits out the first cooldown.
  void StartIdle() {
    // Needs at least one use in the inventory, since a button without uses never leaves its
    // cooldown. A failed ASSERT here leaves only this helper, and the calling test carries on.
    TimeController::StartGame();
    SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
    ASSERT_EQ(button.GetState(), PowerupState::IDLE);
  }
  float Overlay() const { return button.cooldownOverlay->fillAmount; }
  const std::string& Label() const { return button.usesLeftUI->text; }
  engine::Color Icon() const { return button.icon->color; }

  RecordingPowerup& effect;
  Activatable& button;
};

TEST_F(ActivatableTest, ARunStartsWithACooldownWhoseShadeEmptiesStepByStep) {
  EXPECT_EQ(button.GetState(), PowerupState::IDLE) << "until the clock starts";
  EXPECT_EQ(Label(), "3");
  TimeController::StartGame();
  // No frame has been stepped since StartGame, so the change of state happens within that call.
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_EQ(Overlay(), 1);

  std::vector<float> shades;
  // The condition doubles as a probe: while the button cools down, each call records the shade and
  // tries a press. It returns before recording once the button is idle, so the last shade stored
  // belongs to the cooldown.
  const float took = SecondsUntil([&] {
    if (button.GetState() == PowerupState::IDLE) return true;
    shades.push_back(Overlay());
    EXPECT_FALSE(button.Use()) << "refused while cooling down";
    return false;
  });
  // 100 steps of two frames each.
  EXPECT_NEAR(took, 200 * FRAME, 3 * FRAME);
  // Reading the list backwards must give rising values. Equal neighbours are allowed, because a
  // step spans two frames and the same shade is seen twice.
  EXPECT_TRUE(std::is_sorted(shades.rbegin(), shades.rend())) << "the shade only empties";
  // One step is 0.02 s of a 2-second cooldown, a share of 0.01, so the last shade before empty
  // lies just under the limit.
  EXPECT_LT(shades.back(), 0.011f) << "the last step's remaining share";
  EXPECT_EQ(Overlay(), 0);
  EXPECT_EQ(effect.starts, 0);
  EXPECT_EQ(Uses(), 3);
}

TEST_F(ActivatableTest, APressRunsTheUseThenTheCooldownThenWaitsForTheNext) {
  StartIdle();
  EXPECT_EQ(Icon(), colors.Secondary);

  ASSERT_TRUE(button.Use());
  EXPECT_EQ(button.GetState(), PowerupState::ACTIVE);
  EXPECT_EQ(Icon(), colors.Primary);
  EXPECT_EQ(Overlay(), 0);
  EXPECT_EQ(effect.starts, 1);
  // The use is spent at the press, while the label still shows the old count until the effect
  // ends.
  EXPECT_EQ(Uses(), 2);
  EXPECT_EQ(Label(), "3") << "the label follows only at the end of the use";
  EXPECT_EQ(effect.fractions, std::vector<float>{0}) << "the first step at once";

  const float used = SecondsUntil([&] { return button.GetState() != PowerupState::ACTIVE; });
  // 51 steps of two frames each.
  EXPECT_NEAR(used, 102 * FRAME, 3 * FRAME);
  EXPECT_EQ(effect.ends, 1);
  EXPECT_EQ(Label(), "2");
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_EQ(Icon(), colors.Secondary);
  // The tolerance leaves room for one cooldown step of 0.01 already taken.
  EXPECT_NEAR(Overlay(), 1, 0.011f);
  // Every step reports the share of the use gone: 0.02 more each time, never reaching 1.
  ASSERT_GE(effect.fractions.size(), 50u);
  // With a duration of 1 second, a step of 0.02 s is also a 0.02 share of the use.
  for (size_t i = 1; i < effect.fractions.size(); ++i) {
    EXPECT_NEAR(effect.fractions[i] - effect.fractions[i - 1], 0.02f, 1e-4f) << i;
  }
  EXPECT_LT(effect.fractions.back(), 1);

  SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
  EXPECT_EQ(Overlay(), 0);
  Frames(1);  // the use lets go of the button once its cooldown has
  EXPECT_TRUE(button.Use());
  EXPECT_EQ(effect.starts, 2);
}

struct SecondPressCase {
  const char* name;
  // 0.5 s falls inside the 1-second use; 2.5 s is past it but still inside the 2-second cooldown
  // that follows.
  float after;  // seconds after the first press
  PowerupState during;
};

class SecondPressTest : public ActivatableTest,
                        public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(SecondPressTest, ChangesNothing) {
  StartIdle();
  ASSERT_TRUE(button.Use());
  Seconds(GetParam().after);
  // Guards the timing of the case: if the durations change and the press would land in another
  // phase, the test stops here.
  ASSERT_EQ(button.GetState(), GetParam().during);
  // No frame passes between these readings and the checks below, so a difference could come only
  // from the second press.
  const size_t steps = effect.fractions.size();
  const float shade = Overlay();

  EXPECT_FALSE(button.Use());
  EXPECT_EQ(button.GetState(), GetParam().during);
  EXPECT_EQ(effect.starts, 1);
  EXPECT_EQ(effect.fractions.size(), steps);
  EXPECT_EQ(Overlay(), shade);
  EXPECT_EQ(Uses(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    States, SecondPressTest,
    ::testing::Values(SecondPressCase{"WhileActive", 0.5f, PowerupState::ACTIVE},
                      SecondPressCase{"WhileCoolingDown", 2.5f, PowerupState::COOLDOWN}),
    CaseName());

TEST_F(ActivatableTest, APauseHoldsTheUseWhereItWasAndTheResumeGoesOnFromThere) {
  StartIdle();
  button.Use();
  Seconds(0.3f);
  TimeController::PauseGame();
  Frames(2);  // the wait in progress ends and the remaining time drops once more
  // Copied after the two extra frames, when the wait that was running at the pause has finished.
  const std::vector<float> before = effect.fractions;
  Seconds(3);
  EXPECT_EQ(effect.fractions, before) << "no step while paused";
  EXPECT_EQ(button.GetState(), PowerupState::ACTIVE);
  EXPECT_EQ(effect.ends, 0);

  TimeController::ResumeGame();
  Frames(1);
  ASSERT_EQ(effect.fractions.size(), before.size() + 1);
  EXPECT_NEAR(effect.fractions.back(), before.back() + 0.02f, 1e-4f) << "the next step, no gap";
  SecondsUntil([&] { return effect.ends == 1; });
  // The same number of steps as an uninterrupted use, so the pause neither dropped nor repeated
  // one.
  EXPECT_EQ(effect.fractions.size(), 51u) << "the whole use, no more, no less";
}

TEST_F(ActivatableTest, AUseOfNoDurationStartsAndEndsAtOnceThenCoolsDown) {
  effect.duration = 0;
  StartIdle();
  // Start, end and the change to cooldown all happen inside this call, as no frame is stepped
  // before the checks.
  ASSERT_TRUE(button.Use());
  EXPECT_EQ(effect.starts, 1);
  EXPECT_EQ(effect.ends, 1);
  EXPECT_TRUE(effect.fractions.empty());
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_EQ(Label(), "2");
  const float cooled = SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
  EXPECT_NEAR(cooled, 200 * FRAME, 3 * FRAME);
}

TEST_F(ActivatableTest, WithNoUsesTheButtonStaysShadedAndRefusesPressesForTheWholeRun) {
  SetUses(0);
  // StartIdle cannot be used here, because the button never becomes idle.
  TimeController::StartGame();
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_EQ(Overlay(), 1);
  // Well beyond the 2-second cooldown, so the state seen next is not an ordinary cooldown still
  // running.
  Seconds(5);
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_EQ(Overlay(), 1);

  EXPECT_FALSE(button.Use()) << "a press would run the effect for free";
  Seconds(1.5f);
  EXPECT_EQ(effect.starts, 0);
  EXPECT_TRUE(effect.fractions.empty());
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  // The press is refused without a failed attempt to spend showing up in the log.
  EXPECT_FALSE(log.ContainsText("Could not spend"));
}

TEST_F(ActivatableTest, TheLastUseIsAcceptedAndThenTheButtonRefuses) {
  SetUses(1);
  StartIdle();
  ASSERT_TRUE(button.Use());
  // The button becomes idle again even with nothing left, so the refusal below is due to the empty
  // inventory and not to a cooldown. The extra frame lets the finished use release the button.
  SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
  Frames(1);
  EXPECT_EQ(Label(), "0");
  EXPECT_FALSE(button.Use());
  EXPECT_EQ(effect.starts, 1);
}

struct CutShortCase {
  const char* name;
  float after;  // seconds after the press
  PowerupState cutIn;
};

class CutShortTest : public ActivatableTest, public ::testing::WithParamInterface<CutShortCase> {};

// The entity's deactivation ends the button's tasks; the button must not keep refusing presses
// for the rest of the level because of it.
TEST_P(CutShortTest, ATaskEndedByDeactivationLetsTheButtonBeUsedAgain) {
  StartIdle();
  ASSERT_TRUE(button.Use());
  Seconds(GetParam().after);
  ASSERT_EQ(button.GetState(), GetParam().cutIn);
  // Switched off in the middle of a task and left off for a second, so the old use or cooldown
  // cannot finish by itself.
  button.GetEntity().SetActive(false);
  Seconds(1);
  button.GetEntity().SetActive(true);  // the clock has started: a fresh cooldown
  EXPECT_EQ(button.GetState(), PowerupState::COOLDOWN);
  EXPECT_FALSE(button.Use());

  // The fresh cooldown has to run out first; only then does a press show whether the interrupted
  // task still blocks the button.
  SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
  ASSERT_EQ(button.GetState(), PowerupState::IDLE);
  EXPECT_TRUE(button.Use());
  EXPECT_EQ(button.GetState(), PowerupState::ACTIVE);
  EXPECT_EQ(effect.starts, 2);
}

INSTANTIATE_TEST_SUITE_P(Phases, CutShortTest,
                         ::testing::Values(CutShortCase{"DuringTheUse", 0.5f, PowerupState::ACTIVE},
                                           CutShortCase{"DuringTheCooldown", 2.5f,
                                                        PowerupState::COOLDOWN}),
                         CaseName());

}  // namespace
}  // namespace game::testing
