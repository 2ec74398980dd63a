/*
 * Checks what the heart, magnet and slow-time power-ups do when they are started, stepped, ended
 * and upgraded. The fixture's helpers set each effect up on the PowerupRig, and most tests then
 * call StartPowerup, Activate and EndPowerup themselves, while one lets an Activatable button
 * drive the magnet. The outcome is read from the runner's health, the on and off signals collected
 * in magnetSays, the runtime's time scale and the post-process volume. Parameterized suites cover
 * the timing of hearts, the signals that end a run and the bought upgrades.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/post_process_volume.h"
#include "goals/requirement_controller.h"
#include "pickups/heart_regeneration_power_up.h"
#include "pickups/magnet_power_up.h"
#include "pickups/time_power_up.h"
#include "platform/tween.h"
#include "powerup_rig.h"
#include "progression/upgrade_manager.h"

namespace game::testing {
namespace {

class PowerupTest : public ::testing::Test, public PowerupRig {
 protected:
  HeartRegenerationPowerUp& Hearts(float hearts, float duration) {
    return AddPowerup<HeartRegenerationPowerUp>("Hearts", [&](HeartRegenerationPowerUp& p) {
      p.health = health;
      p.heartsToRegenerate = hearts;
      p.duration = duration;
    });
  }
  MagnetPowerUp& Magnet() {
    // The recorder subscribes before the power-up is created, so it also hears a signal raised
    // during creation. It listens to the shared event, not to one instance, so other magnets in
    // the test are recorded as well.
    MagnetPowerUp::OnMagnetActivated.Subscribe(nullptr,
                                               [this](bool on) { magnetSays.push_back(on); });
    return AddPowerup<MagnetPowerUp>("Magnet", [](MagnetPowerUp& p) { p.duration = 1; });
  }
  TimePowerUp& SlowTime() {
    volume = &runtime.CreateEntity("PostProcessing").AddComponent<engine::PostProcessVolume>();
    return AddPowerup<TimePowerUp>("SlowTime", [](TimePowerUp& p) {
      p.scale = 0.5f;
      p.aberrationScale = 0.8f;
    });
  }

  std::vector<bool> magnetSays;
  engine::PostProcessVolume* volume = nullptr;
};

struct HeartCase {
  const char* name;
  float hearts;
  float duration;
  std::vector<float> healedAt;  // the fractions of the use at which a heart came
};

class HeartTimingTest : public PowerupTest, public ::testing::WithParamInterface<HeartCase> {};

// The fractions come as the button hands them out: one per 0.02 s taken off the duration.
TEST_P(HeartTimingTest, EachHeartComesAtTheFirstStepReachingItsShareLessOneStep) {
  HeartRegenerationPowerUp& regeneration = Hearts(GetParam().hearts, GetParam().duration);
  std::vector<float> healedAt;
  float fraction = 0;
  // The rig leaves health at 1 of 5, so even the case with three hearts stays below the cap and no
  // heart is lost to it.
  health->OnHealthUpdated.Subscribe(nullptr, [&](int) { healedAt.push_back(fraction); });
  regeneration.StartPowerup();
  for (float remaining = GetParam().duration; remaining > 0; remaining -= 0.02f) {
    // Must be set before Activate, because the health listener records this value while that call
    // is running.
    fraction = 1 - remaining / GetParam().duration;
    regeneration.Activate(fraction);
  }

  ASSERT_EQ(healedAt.size(), GetParam().healedAt.size());
  // Single-precision steps may reach a due point one step later than exact arithmetic would.
  const float step = 0.02f / GetParam().duration;
  // The window is one step wide. Over 5 s a step is 0.004, so the first of three hearts, due at
  // 0.3133, comes at 0.316, or one step later if rounding holds it back.
  for (size_t i = 0; i < healedAt.size(); ++i) {
    EXPECT_GE(healedAt[i], GetParam().healedAt[i] - 1e-4f) << "heart " << i + 1;
    EXPECT_LT(healedAt[i], GetParam().healedAt[i] + step + 1e-4f) << "heart " << i + 1;
  }
  EXPECT_EQ(regeneration.regenerated, static_cast<float>(GetParam().healedAt.size()));
}

// Heart i of n is due at i / n - 0.02, whatever the duration. Three hearts give 0.3333 - 0.02 =
// 0.3133, then 0.6467 and 0.98; two give 0.48 and 0.98.
INSTANTIATE_TEST_SUITE_P(
    Uses, HeartTimingTest,
    ::testing::Values(HeartCase{"ThreeOverFiveSeconds", 3, 5, {0.3133f, 0.6467f, 0.98f}},
                      HeartCase{"OneOverOneSecond", 1, 1, {0.98f}},
                      HeartCase{"TwoOverEightSeconds", 2, 8, {0.48f, 0.98f}},
                      HeartCase{"None", 0, 5, {}}),
    CaseName());

TEST_F(PowerupTest, HeartsComeOnlyWhileAUseRunsAndEachUseStartsItsCountAgain) {
  HeartRegenerationPowerUp& regeneration = Hearts(1, 1);
  // 0.99 is already past the 0.98 at which a single heart falls due, so only the lack of a running
  // use can hold it back.
  regeneration.Activate(0.99f);
  EXPECT_EQ(health->currentHealth, 1) << "no use running";

  regeneration.StartPowerup();
  regeneration.Activate(0.99f);
  regeneration.Activate(0.995f);
  EXPECT_EQ(health->currentHealth, 2) << "one heart a use, at most one a step";
  regeneration.EndPowerup();
  regeneration.Activate(0.99f);
  EXPECT_EQ(health->currentHealth, 2);

  regeneration.StartPowerup();
  regeneration.Activate(0.99f);
  EXPECT_EQ(health->currentHealth, 3);
  // The rig starts with three charges and two uses were started; stepping and ending cost nothing.
  EXPECT_EQ(Uses(), 1) << "each start spends a use";
}

TEST_F(PowerupTest, AStartWithNoUseLeftIsRefusedByTheInventoryAndTheEffectRunsAnyway) {
  MagnetPowerUp& magnet = Magnet();
  // Takes away all three charges, so the start below has nothing to spend; the amount must then
  // stay at 0 and not go negative.
  SetUses(0);
  magnet.StartPowerup();
  EXPECT_TRUE(magnet.IsActive());
  EXPECT_EQ(Uses(), 0);
  EXPECT_TRUE(log.Contains("Could not spend 1 charge", engine::LogLevel::Warning));
}

TEST_F(PowerupTest, TheMagnetIsSwitchedOnAtTheStartAndOffAtTheEnd) {
  MagnetPowerUp& magnet = Magnet();
  magnet.StartPowerup();
  EXPECT_EQ(magnetSays, std::vector<bool>{true});
  magnet.EndPowerup();
  EXPECT_EQ(magnetSays, (std::vector<bool>{true, false}));
  EXPECT_FALSE(magnet.IsActive());
}

TEST_F(PowerupTest, SlowTimeSlowsTheGameAndItsTweensAndFadesTheAberrationInAndOut) {
  TimePowerUp& slow = SlowTime();
  slow.StartPowerup();
  EXPECT_EQ(runtime.time.timeScale, 0.5f);
  bool done = false;
  platform::TweenOptions options;
  options.onComplete = [&] { done = true; };
  // The tween runs on scaled time: 0.5 s at a time scale of 0.5 takes 1 s of stepped frames.
  platform::TweenService::Get().Value([](float) {}, 0, 1, 0.5f, options);
  EXPECT_NEAR(SecondsUntil([&] { return done; }), 1, 2 * FRAME) << "half a second, slowed by half";
  EXPECT_FLOAT_EQ(volume->chromaticAberrationIntensity, 0.8f) << "the fade in is as long";

  slow.EndPowerup();
  EXPECT_EQ(runtime.time.timeScale, 1);
  // The clock is back at full speed, so the fade out takes half a second of frames. These 15
  // frames land in the middle of it, and the 16 further below bring the total to 31, one more than
  // the 30 it needs.
  Seconds(0.25f);
  EXPECT_GT(volume->chromaticAberrationIntensity, 0);
  EXPECT_LT(volume->chromaticAberrationIntensity, 0.8f);
  Seconds(0.26f);
  EXPECT_EQ(volume->chromaticAberrationIntensity, 0);
}

TEST_F(PowerupTest, ADeathMidUseSwitchesTheMagnetOffAtOnceAndAgainWhenTheButtonEndsTheUse) {
  MagnetPowerUp& magnet = Magnet();
  Activatable& button = AddButton(magnet);
  TimeController::StartGame();
  // The button has to reach its idle state before the use below can be accepted.
  SecondsUntil([&] { return button.GetState() == PowerupState::IDLE; });
  Frames(1);
  ASSERT_TRUE(button.Use());
  EXPECT_TRUE(log.ContainsText("Magnet 0%")) << "each step of the plain effects is logged";
  Seconds(0.5f);

  // Raised halfway through the one-second use. The power-up ends itself on this signal, but the
  // button goes on counting and ends it once more when its time is up, so a listener has to cope
  // with a second off signal.
  Health::OnHealthDepleted.Raise();
  EXPECT_EQ(magnetSays, (std::vector<bool>{true, false}));
  EXPECT_EQ(button.GetState(), PowerupState::ACTIVE) << "the button keeps its own time";
  SecondsUntil([&] { return button.GetState() != PowerupState::ACTIVE; });
  EXPECT_EQ(magnetSays, (std::vector<bool>{true, false, false}));
}

struct EndCase {
  const char* name;
  void (*raise)();
};

class RunEndTest : public PowerupTest, public ::testing::WithParamInterface<EndCase> {};

// The effects end whether or not they were running: the magnets go off and slow time resets the
// clock and fades the aberration from its full strength.
TEST_P(RunEndTest, EveryEnabledPowerUpOfTheLevelEnds) {
  MagnetPowerUp& magnet = Magnet();
  TimePowerUp& slow = SlowTime();
  HeartRegenerationPowerUp& regeneration = Hearts(2, 1);
  // Its signals would reach the same recorder as the first magnet's, so a disabled power-up that
  // still reacted would show as an extra false in magnetSays.
  MagnetPowerUp& switchedOff = AddPowerup<MagnetPowerUp>("Asleep", [](MagnetPowerUp&) {});
  switchedOff.SetEnabled(false);
  magnet.StartPowerup();
  regeneration.StartPowerup();
  // Neither the normal 1 nor the 0.5 that slow time would set, so a scale of 1 afterwards can only
  // come from the reset. Slow time itself is never started here.
  runtime.time.timeScale = 0.3f;  // as a slow-down from elsewhere would leave it

  GetParam().raise();
  EXPECT_FALSE(magnet.IsActive());
  EXPECT_FALSE(slow.IsActive());
  EXPECT_FALSE(regeneration.IsActive());
  EXPECT_EQ(magnetSays, (std::vector<bool>{true, false})) << "the disabled one says nothing";
  EXPECT_EQ(runtime.time.timeScale, 1);
  // One frame is a thirtieth of the half-second fade, so the intensity has barely left 0.8. The 30
  // frames after it carry the fade past its end.
  Frames(1);
  EXPECT_NEAR(volume->chromaticAberrationIntensity, 0.8f, 0.1f);
  Seconds(0.5f);
  EXPECT_EQ(volume->chromaticAberrationIntensity, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, RunEndTest,
    ::testing::Values(
        EndCase{"HealthRunsOut", [] { Health::OnHealthDepleted.Raise(); }},
        EndCase{"GoalsLost", [] { RequirementController::OnRequirementsCompleted.Raise(nullptr); }},
        EndCase{"GoalsWon",
                [] {
                  // Static, so the address stays valid after the lambda returns. An empty list
                  // still differs from the null pointer raised in the case above.
                  static const std::vector<Requirement*> none;
                  RequirementController::OnRequirementsCompleted.Raise(&none);
                }}),
    CaseName());

struct UpgradeCase {
  const char* name;
  enum Kind { HEARTS, MAGNET, TIME } kind;
  // In the braces below, the first value is the index that selects the field, the third is the
  // amount added and the last tells whether the step was bought.
  std::vector<PowerUpgrade> steps;
  // What the bought steps add to: hearts or scale, duration, cooldown.
  float strength, duration, cooldown;
};

class PowerupUpgradeTest : public PowerupTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(PowerupUpgradeTest, BoughtStepsAddToTheFieldTheirIndexNamesAtCreation) {
  UpgradeManager tree;
  tree.key = "tree";
  tree.paths.emplace_back().upgrades = GetParam().steps;
  // Shared base values. They are set while the entity is still inactive, so the upgrades applied
  // at creation add to them and do not get overwritten.
  auto authored = [&](Powerup& p) {
    p.duration = 4;
    p.cooldown = 10;
    p.upgrades = &tree;
  };
  // Stays 0 for the magnet, which has neither hearts nor a scale to compare.
  float strength = 0;
  Powerup* effect = nullptr;
  switch (GetParam().kind) {
    case UpgradeCase::HEARTS: {
      auto& hearts = AddPowerup<HeartRegenerationPowerUp>("Hearts", [&](auto& p) {
        authored(p);
        p.heartsToRegenerate = 2;
      });
      // Taking off the authored 2 leaves just what the upgrades added; the scale and the duration
      // and cooldown checks do the same with their own base values.
      strength = hearts.heartsToRegenerate - 2;
      effect = &hearts;
      break;
    }
    case UpgradeCase::MAGNET:
      effect = &AddPowerup<MagnetPowerUp>("Magnet", authored);
      break;
    case UpgradeCase::TIME: {
      auto& slow = AddPowerup<TimePowerUp>("Slow", [&](auto& p) {
        authored(p);
        p.scale = 0.5f;
      });
      strength = slow.scale - 0.5f;
      effect = &slow;
      break;
    }
  }
  EXPECT_FLOAT_EQ(strength, GetParam().strength);
  EXPECT_FLOAT_EQ(effect->GetDuration() - 4, GetParam().duration);
  EXPECT_FLOAT_EQ(effect->GetCooldown() - 10, GetParam().cooldown);
}

constexpr bool BOUGHT = true;
// What an index selects depends on the kind: 0 is the hearts or the scale for two of them, but the
// duration for the magnet, whose cooldown is 1 and not 2. Steps on the same field add up, as in 4
// + 2 + 3 = 9, a gain of 5. In the last case the unbought 3 and the unknown index 7 are both
// ignored, which leaves a gain of 2.
INSTANTIATE_TEST_SUITE_P(
    Trees, PowerupUpgradeTest,
    ::testing::Values(
        UpgradeCase{"HeartsMoreHearts", UpgradeCase::HEARTS, {{0, 1, 1, BOUGHT}}, 1, 0, 0},
        UpgradeCase{"HeartsLonger", UpgradeCase::HEARTS, {{1, 1, 2, BOUGHT}}, 0, 2, 0},
        UpgradeCase{"HeartsQuicker", UpgradeCase::HEARTS, {{2, 1, -3, BOUGHT}}, 0, 0, -3},
        UpgradeCase{"MagnetLongerTwice",
                    UpgradeCase::MAGNET,
                    {{0, 1, 2, BOUGHT}, {0, 1, 3, BOUGHT}},
                    0,
                    5,
                    0},
        UpgradeCase{"MagnetQuicker", UpgradeCase::MAGNET, {{1, 1, -2, BOUGHT}}, 0, 0, -2},
        UpgradeCase{"MagnetKnowsNoThirdIndex", UpgradeCase::MAGNET, {{2, 1, 5, BOUGHT}}, 0, 0, 0},
        UpgradeCase{"TimeSlower", UpgradeCase::TIME, {{0, 1, -0.1f, BOUGHT}}, -0.1f, 0, 0},
        UpgradeCase{"TimeLonger", UpgradeCase::TIME, {{1, 1, 1, BOUGHT}}, 0, 1, 0},
        UpgradeCase{"TimeQuicker", UpgradeCase::TIME, {{2, 1, -2, BOUGHT}}, 0, 0, -2},
        UpgradeCase{"OnlyBoughtStepsCount",
                    UpgradeCase::MAGNET,
                    {{0, 1, 2, BOUGHT}, {0, 1, 3, false}, {7, 1, 3, BOUGHT}},
                    0,
                    2,
                    0}),
    CaseName());

}  // namespace
}  // namespace game::testing
