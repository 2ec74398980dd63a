#include <gtest/gtest.h>
#include "case_name.h"

#include <map>
#include <ostream>
#include <string>

#include "autopilot.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "core/time_controller.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "goals/continue_type.h"
#include "pickups/activatable.h"
#include "pickups/interactable.h"
#include "pickups/powerup.h"
#include "runner/health.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "track/level_controller.h"
#include "ui/game_lost_popup.h"

namespace app {
namespace {

// The run level from the shipped content, loaded at once with a fixed seed.
struct RunLevel {
  explicit RunLevel(bool endless)
      : content(content::GameContent::Load(content::GameContent::DefaultFolder())) {
    engine::Random::InitState(5);
    content->Publish();
    content::GameStart start;
    start.run.endless = endless;
    runtime.Scenes().SetBuildList(content::GameScenes(*content, start));
    runtime.Scenes().LoadScene(content::RUN_SCENE_INDEX);
  }
  // Frames as a finger plays them: the autopilot acts before each one.
  void Frames(Autopilot& autopilot, int count) {
    for (int i = 0; i < count; ++i) {
      autopilot.BeforeFrame();
      runtime.Step(1 / 60.f);
    }
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<content::GameContent> content;
  engine::Runtime runtime;
};

// What a minute of the same run touches, played with or without the autopilot.
struct Minute {
  std::map<std::string, int> touched;
  int swipes = 0;
  int swipeEvents = 0;
};

Minute PlayAMinute(bool withAutopilot) {
  // Endless, so both runs last the minute: a run that ends early would meet fewer obstacles.
  RunLevel level(/*endless=*/true);
  engine::Runtime& runtime = level.runtime;
  Minute minute;
  game::Interactable::OnInterract.Subscribe(
      nullptr, [&](game::Interactable& what, engine::Entity&) { ++minute.touched[what.GetID()]; });
  game::InputController::OnSwipe.Subscribe(nullptr,
                                           [&](game::SwipeDirection) { ++minute.swipeEvents; });
  std::unique_ptr<Autopilot> autopilot;
  if (withAutopilot) autopilot = std::make_unique<Autopilot>(runtime);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (autopilot) autopilot->BeforeFrame();
    runtime.Step(1 / 60.f);
    if (frame == 1) game::TimeController::StartGame();
  }
  minute.swipes = autopilot ? autopilot->Swipes() : 0;
  return minute;
}

TEST(AutopilotTest, TurningCubesThroughTheInputAvoidsMostObstaclesAndTakesMoreCoins) {
  Minute alone = PlayAMinute(false);
  Minute piloted = PlayAMinute(true);
  EXPECT_GT(piloted.swipes, 20);
  // Nearly every gesture is a swipe the input accepted; one may meet a cube the runner just
  // entered.
  EXPECT_GE(piloted.swipeEvents * 10, piloted.swipes * 9);
  // Well over half the obstacles are turned away; some come too close together to be reached.
  EXPECT_LT(piloted.touched["obstacle"] * 5, alone.touched["obstacle"] * 2);
  EXPECT_GT(piloted.touched["coin"], alone.touched["coin"]);
}

TEST(AutopilotTest, PressesPlayAndContinuesALostRunWithAnAdWhenItsCoinsDoNotCoverThePrice) {
  RunLevel level(/*endless=*/false);
  std::vector<game::ContinueType> continues;
  game::GameLostPopup::OnContinue.Subscribe(
      nullptr, [&](game::ContinueType type) { continues.push_back(type); });
  Autopilot autopilot(level.runtime);
  auto frames = [&](int count) { level.Frames(autopilot, count); };
  frames(40);
  ASSERT_TRUE(game::TimeController::HasStarted()) << "the autopilot pressed play";
  game::LevelController::Instance()->player->GetHealth()->DealDamage(100, true);
  frames(60 * 6);  // the ad loads, shows and completes within the countdown
  ASSERT_EQ(continues.size(), 1u);
  EXPECT_EQ(continues[0], game::ContinueType::AD);
  EXPECT_GT(game::LevelController::Instance()->player->GetHealth()->currentHealth, 0);
}

TEST(AutopilotTest, PlayingFromTheFirstScreenItPressesTheMenusThroughToARun) {
  auto content = content::GameContent::Load(content::GameContent::DefaultFolder());
  engine::Runtime runtime;
  engine::Random::InitState(5);
  content->Publish();
  runtime.Scenes().SetBuildList(content::GameScenes(*content, {}));
  runtime.Scenes().LoadScene(content::BOOT_SCENE_INDEX);
  Autopilot autopilot(runtime);
  std::vector<std::string> scenes;
  for (int frame = 0; frame < 60 * 30 && !game::TimeController::HasStarted(); ++frame) {
    autopilot.BeforeFrame();
    runtime.Step(1 / 60.f);
    const std::string& name = runtime.Scenes().GetActiveScene().Name();
    if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
  }
  EXPECT_TRUE(game::TimeController::HasStarted()) << "the run's play was pressed";
  EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "StartScreen", "IslandLevel", "RunLevel"}));
}

struct HurtCase {
  const char* name;
  friend void PrintTo(const HurtCase& c, std::ostream* out) { *out << c.name; }
  int health;  // set once play has started, out of three
  int heartUses;
};

class AutopilotPowerUpTest : public ::testing::TestWithParam<HurtCase> {};

// An endless run, where nothing hurts the runner but the test: heart regeneration is pressed,
// through the input, only when there are hearts to give back.
TEST_P(AutopilotPowerUpTest, RegeneratesHeartsOnlyWhenHurt) {
  RunLevel level(/*endless=*/true);
  engine::Runtime& runtime = level.runtime;
  Autopilot autopilot(runtime);
  auto frames = [&](int count) { level.Frames(autopilot, count); };
  frames(40);
  ASSERT_TRUE(game::TimeController::HasStarted());
  std::map<std::string, int> uses;
  for (game::Activatable* button : runtime.FindComponents<game::Activatable>()) {
    button->OnStateChanged.Subscribe(button, [&uses, button] {
      if (button->GetState() == game::PowerupState::ACTIVE) ++uses[button->powerup->GetName()];
    });
  }
  game::Health& health = *game::LevelController::Instance()->player->GetHealth();
  health.SetHealth(GetParam().health, 0);
  frames(60 * 20);
  EXPECT_EQ(uses["Heart regeneration"], GetParam().heartUses);
  EXPECT_EQ(health.currentHealth, health.maxHealth);
}

INSTANTIATE_TEST_SUITE_P(Health, AutopilotPowerUpTest,
                         ::testing::Values(HurtCase{"Hurt", 1, 1}, HurtCase{"Whole", 3, 0}),
                         game::CaseName());

}  // namespace
}  // namespace app
