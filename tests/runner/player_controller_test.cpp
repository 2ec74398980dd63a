/*
 * Drives a PlayerController through its public calls and checks speed, body velocity, hits,
 * pausing, bought upgrades and the model's red flash. The fixture wires a runner by hand; a test
 * then calls Init with the run's numbers, starts the clock through TimeController and steps the
 * runtime in frames of a sixtieth of a second. Results are read from the runner's fields and from
 * the components the fixture keeps pointers to. The order of enabling, Init and StartGame matters,
 * because the bought steps and Init both write the obstacle-hit modifier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/extension_methods.h"
#include "core/time_controller.h"
#include "engine/animator.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"
#include "progression/upgrade_manager.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "track/level_controller.h"

namespace game {
namespace {

constexpr float FRAME = 1 / 60.f;

// A runner with its body, health, animator and two mesh renderers below it, and a track driver
// that is only there to hand out the bought upgrades.
class PlayerControllerTest : public ::testing::Test {
 protected:
  PlayerControllerTest() {
    // Left inactive, so it never sets a run up: it only answers GetUpgrades.
    engine::Entity& track = runtime.CreateEntity("track");
    track.SetActive(false);
    driver = &track.AddComponent<LevelController>();
    driver->upgradeManager = &tree;
  }

  PlayerController& MakeRunner() {
    engine::Entity& entity = runtime.CreateEntity("runner");
    // Inactive while it is wired, so that the runner finds its controller, animator and health
    // already set when SetActive(true) wakes it.
    entity.SetActive(false);
    body = &entity.AddComponent<engine::PhysicsBody>();
    health = &entity.AddComponent<Health>();
    animator = &entity.AddComponent<engine::Animator>();
    // The model is created before the hat because the flash is expected on the first renderer's
    // material alone. Both pointers are borrowed from their renderers.
    flashed = entity.CreateChild("model").AddComponent<engine::MeshRenderer>().material.get();
    flashed->color = modelColor;
    unflashed = entity.CreateChild("hat").AddComponent<engine::MeshRenderer>().material.get();
    auto& runner = entity.AddComponent<PlayerController>();
    runner.controller = driver;
    runner.characterAnimator = animator;
    runner.health = health;
    entity.SetActive(true);
    return runner;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(FRAME);
  }

  engine::Runtime runtime;
  LevelController* driver = nullptr;
  static UpgradeManager OnePathTree() {
    UpgradeManager made;
    made.paths.resize(1);
    return made;
  }
  UpgradeManager tree = OnePathTree();  // its one path holds the steps a test sets
  // Refers into the tree's first path, so tree has to be declared first, and resizing paths later
  // could leave this reference dangling.
  std::vector<PowerUpgrade>& upgrades = tree.paths.front().upgrades;
  engine::PhysicsBody* body = nullptr;
  Health* health = nullptr;
  engine::Animator* animator = nullptr;
  engine::Color modelColor = engine::Color::White();  // the model's colour as built
  engine::Material* flashed = nullptr;
  engine::Material* unflashed = nullptr;
};

TEST_F(PlayerControllerTest, StandsStillUntilTheRunStartsThenRunsAlongItsForward) {
  PlayerController& runner = MakeRunner();
  // Start speed 10, gaining 6 a second up to 20, a modifier of 0.5 for slowing hits, 3 health and
  // 1 shield.
  runner.Init(10, 6, 20, 0.5f, 3, 1);
  // A quarter turn about y points the forward along +x, so the whole speed should show up in
  // velocity.x.
  runner.GetTransform().SetRotation(engine::Quat::Euler({0, 90, 0}));
  Frames(3);
  EXPECT_FALSE(animator->Enabled());
  EXPECT_EQ(body->velocity, engine::Vec3::Zero());
  EXPECT_EQ(runner.speed, 10);

  TimeController::StartGame();
  EXPECT_TRUE(animator->Enabled());
  runtime.Step(FRAME);
  // This frame's velocity uses the speed from before this frame's increase.
  EXPECT_NEAR(body->velocity.x, 10, 1e-4f);
  EXPECT_NEAR(body->velocity.z, 0, 1e-4f);
  EXPECT_FLOAT_EQ(runner.speed, 10 + 6 * FRAME);
  // Speeds 1 to 30 map onto 0 to 1: 10.1 gives 9.1 / 29, about 0.314.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), (runner.speed - 1) / 29);
}

TEST_F(PlayerControllerTest, SpeedPassesTheMaximumByAtMostOneFrameAndThenHolds) {
  PlayerController& runner = MakeRunner();
  runner.Init(10, 90, 20, 0.5f, 3, 0);  // 1.5 a frame, which does not land on 20
  TimeController::StartGame();
  // 10, 11.5, 13 and so on reach 20.5 on the seventh frame. The increase then stops; the speed is
  // not pulled back to 20.
  Frames(20);
  const float top = runner.speed;
  EXPECT_GT(top, 20);
  EXPECT_LT(top, 20 + 90 * FRAME + 1e-4f);
  Frames(10);
  EXPECT_EQ(runner.speed, top);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), ExtensionMethods::Remap(top, 1, 30, 0, 1));
}

TEST_F(PlayerControllerTest, FirstHitAlwaysSlowsLaterOnlyAtExactlyTheMaximum) {
  PlayerController& runner = MakeRunner();
  // No frame runs in this test, so the speed changes only by a hit or an assignment.
  runner.Init(10, 0, 20, 0.5f, 5, 1);
  runner.speed = 16;
  runner.Damage(1);  // the shield takes it: no health lost, no slow-down
  EXPECT_EQ(runner.speed, 16);
  EXPECT_FALSE(runner.firstSlowDown);

  runner.Damage(1);
  EXPECT_EQ(runner.speed, 10);           // 8, held at the start speed
  for (float notTop : {19.5f, 20.5f}) {  // below the maximum, or past it after a long frame
    runner.speed = notTop;
    runner.Damage(1);
    EXPECT_EQ(runner.speed, notTop);
  }
  runner.speed = 20;
  runner.Damage(1);
  EXPECT_EQ(runner.speed, 10);

  runner.speed = 20;
  runner.SetEnabled(false);  // it listens while enabled
  health->DealDamage(1, false);
  EXPECT_EQ(runner.speed, 20);
}

TEST_F(PlayerControllerTest, PauseStopsTheBodyAndAnimationUntilResume) {
  PlayerController& runner = MakeRunner();
  runner.Init(10, 6, 20, 0.5f, 3, 0);
  TimeController::StartGame();
  Frames(2);
  TimeController::PauseGame();
  EXPECT_EQ(body->velocity, engine::Vec3::Zero());
  EXPECT_FALSE(animator->Enabled());
  const float held = runner.speed;
  Frames(5);
  EXPECT_EQ(body->velocity, engine::Vec3::Zero());
  EXPECT_EQ(runner.speed, held);

  TimeController::ResumeGame();
  EXPECT_TRUE(animator->Enabled());
  EXPECT_EQ(body->velocity, engine::Vec3::Zero());  // until the next tick
  runtime.Step(FRAME);
  // The first tick applies the held speed before adding to it, hence held and not held + 0.1.
  EXPECT_FLOAT_EQ(body->velocity.z, held);
}

TEST_F(PlayerControllerTest, BoughtStepsOfIndexOneRaiseTheModifierWhenTheRunStarts) {
  upgrades = {{.index = 1, .value = 0.1f, .unlocked = true},
              {.index = 0, .value = 5, .unlocked = true},
              {.index = 1, .value = 0.1f, .unlocked = true},
              {.index = 1, .value = 7, .unlocked = false}};
  PlayerController& runner = MakeRunner();
  runner.Init(10, 6, 20, 0.5f, 3, 0);
  EXPECT_FLOAT_EQ(runner.onObstacleHitSpeedModifier, 0.5f);
  TimeController::StartGame();
  // 0.5 + 0.1 + 0.1: the step worth 5 has another index and the one worth 7 is locked.
  EXPECT_FLOAT_EQ(runner.onObstacleHitSpeedModifier, 0.7f);
}

TEST_F(PlayerControllerTest, ARunnerEnabledOnARunningClockLosesItsStepsToInit) {
  upgrades = {{.index = 1, .value = 0.1f, .unlocked = true},
              {.index = 1, .value = 0.1f, .unlocked = true}};
  TimeController::StartGame();
  PlayerController& runner = MakeRunner();  // starts at once, before the driver's Init
  EXPECT_TRUE(animator->Enabled());
  // Enabling adds both steps to a modifier still at 0. Init then assigns 0.5 over the sum instead
  // of adding to it.
  EXPECT_FLOAT_EQ(runner.onObstacleHitSpeedModifier, 0.2f);
  runner.Init(10, 6, 20, 0.5f, 3, 0);
  EXPECT_FLOAT_EQ(runner.onObstacleHitSpeedModifier, 0.5f);
}

TEST_F(PlayerControllerTest, EveryHitFlashesTheFirstModelRedThenWhiteEvenWhenIgnored) {
  PlayerController& runner = MakeRunner();
  runner.Init(10, 6, 20, 0.5f, 3, 0);
  health->invulnerable = true;
  runner.Damage(1);
  EXPECT_EQ(health->currentHealth, 3);

  // A quarter of a second is halfway to red, so green lies between its two ends. Thirty frames
  // reach red exactly, and the 31 that follow leave one spare for the way back.
  Frames(15);
  EXPECT_LT(flashed->color.g, 0.9f);
  EXPECT_GT(flashed->color.g, 0.1f);
  Frames(15);
  EXPECT_EQ(flashed->color, engine::Color::Red());
  Frames(31);
  EXPECT_EQ(flashed->color, engine::Color::White());
  EXPECT_EQ(unflashed->color, engine::Color::White());
  EXPECT_EQ(runner.materials.size(), 1u);
}

TEST_F(PlayerControllerTest, AFlashEndsOnTheColourTheModelWasBuiltWith) {
  // Set before MakeRunner, which copies it into the material.
  modelColor = {0.95f, 0.55f, 0.2f, 1};
  PlayerController& runner = MakeRunner();
  runner.Init(10, 6, 20, 0.5f, 3, 0);
  runner.Damage(1);
  Frames(15);
  runner.Damage(1);  // a second hit while the first still flashes
  // The second flash begins on a half-red model and must still end on the built colour, not on the
  // one it found. Ninety frames, 1.5 seconds, outlast it.
  Frames(90);
  EXPECT_EQ(flashed->color, modelColor);
}

}  // namespace
}  // namespace game
