#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/mesh_renderer.h"
#include "engine/post_process_volume.h"
#include "engine/runtime.h"
#include "progression/upgrade_manager.h"
#include "runner/input_controller.h"
#include "track/cube.h"
#include "track/cube_rotator.h"
#include "track/level_controller.h"
#include "track/style_data.h"
#include "track/style_manager.h"

namespace game {
namespace {

constexpr float FRAME = 1 / 60.f;
constexpr int CUBE_LAYER = 8;

// A main camera at the origin looking down +z, two cubes in front of it (the second above the
// first), and the cube input on a track driver that only hands out upgrades. Every gesture goes
// through injected pointer events, as a finger's would.
class InputControllerTest : public ::testing::Test {
 protected:
  InputControllerTest() {
    engine::Entity& cameraEntity = runtime.CreateEntity("camera");
    cameraEntity.tag = "MainCamera";
    camera = &cameraEntity.AddComponent<engine::Camera>();
    lower = &MakeCube({0, 0, 10});
    upper = &MakeCube({0, 3, 10});

    // What the driver's creation reads: the level's record, its style and the scene it dresses.
    PlayerData record;
    record.nextLevelSettings = NextLevelSettings{Style::JUNGLE, Difficulty::EASY, {}};
    WorldSaveData::SetPlayerData(record);
    runtime.CreateEntity("styles").AddComponent<StyleManager>().styleDataList = {&style};
    runtime.CreateEntity("volume").AddComponent<engine::PostProcessVolume>();
    engine::Entity& track = runtime.CreateEntity("track");
    track.SetActive(false);
    auto& driver = track.AddComponent<LevelController>();
    driver.SetEnabled(false);  // no run set-up: it only answers GetUpgrades
    driver.upgradeManager = &tree;
    driver.initialSpawnPoint = &track;
    driver.background = &track.AddComponent<engine::MeshRenderer>();
    input = &track.AddComponent<InputController>();
    input->detectionLayer = 1u << CUBE_LAYER;
    track.SetActive(true);

    InputController::OnSwipe.Subscribe(nullptr, [this](SwipeDirection direction) {
      heard += direction == SwipeDirection::NORTH   ? "N"
               : direction == SwipeDirection::SOUTH ? "S"
                                                    : "?";
    });
    InputController::OnDoubleClick.Subscribe(nullptr, [this] { heard += "D"; });
  }

  Cube& MakeCube(engine::Vec3 position) {
    engine::Entity& entity = runtime.CreateEntity("cube");
    entity.SetActive(false);
    entity.layer = CUBE_LAYER;
    entity.GetTransform().SetPosition(position);
    entity.AddComponent<engine::Collider>();
    entity.AddComponent<CubeRotator>();
    Cube& cube = entity.AddComponent<Cube>();
    entity.SetActive(true);
    return cube;
  }
  // The whole pixel a cube's centre shows on, so drags measure whole pixels.
  engine::Vec2 PointOn(const Cube& cube) const {
    const engine::Vec3 screen = camera->WorldToScreenPoint(cube.GetTransform().Position());
    return {std::round(screen.x), std::round(screen.y)};
  }
  static engine::Vec2 Moved(engine::Vec2 point, float dx, float dy) {
    return {point.x + dx, point.y + dy};
  }

  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i) runtime.Step(FRAME);
  }
  void Press(engine::Vec2 at) {
    engine::Input::Get().InjectPointerDown(at);
    runtime.Step(FRAME);
  }
  void Release(engine::Vec2 at) {
    engine::Input::Get().InjectPointerMove(at);
    runtime.Step(FRAME);
    engine::Input::Get().InjectPointerUp(at);
    runtime.Step(FRAME);
  }
  // Press, drag and release, then wait long enough that the next press is no double click and
  // every turn is over.
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    Press(from);
    Release(to);
    Seconds(1);
  }
  // Starts the clock and lets the input take its first frame, well past the double-click time.
  void StartRun() {
    TimeController::StartGame();
    Seconds(1);
  }
  // "up" or "down" for a finished quarter turn, "turning", or "still".
  static std::string Turn(const Cube& cube) {
    if (cube.GetCubeRotator()->IsTurning()) return "turning";
    const engine::Vec3 up = cube.GetTransform().Up();
    const engine::Vec3 clockwise = engine::Quat::Euler({90, 0, 0}) * engine::Vec3::Up();
    const engine::Vec3 counter = engine::Quat::Euler({-90, 0, 0}) * engine::Vec3::Up();
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
      return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 1e-3f;
    };
    if (near(up, clockwise)) return "clockwise";
    if (near(up, counter)) return "counter-clockwise";
    return near(up, engine::Vec3::Up()) ? "still" : "other";
  }

  engine::Runtime runtime;
  StyleData style;
  engine::Camera* camera = nullptr;
  Cube* lower = nullptr;
  Cube* upper = nullptr;
  InputController* input = nullptr;
  static UpgradeManager OnePathTree() {
    UpgradeManager made;
    made.paths.resize(1);
    return made;
  }
  UpgradeManager tree = OnePathTree();  // its one path holds the steps a test sets
  std::vector<PowerUpgrade>& upgrades = tree.paths.front().upgrades;
  std::string heard;
};

struct DragCase {
  const char* name;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
  float dx, dy;  // from the press on the lower cube to the release, pixels, y upwards
  const char* heard;
  const char* turn;
};

class InputDragTest : public InputControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(InputDragTest, AVerticalDragOfTheThresholdTurnsThePressedCube) {
  StartRun();
  const engine::Vec2 start = PointOn(*lower);
  Swipe(start, Moved(start, GetParam().dx, GetParam().dy));
  EXPECT_EQ(heard, GetParam().heard);
  EXPECT_EQ(Turn(*lower), GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputDragTest,
    ::testing::Values(DragCase{"UpTurnsClockwise", 0, 20, "N", "clockwise"},
                      DragCase{"DownTurnsCounterClockwise", 0, -20, "S", "counter-clockwise"},
                      DragCase{"JustShortUp", 0, 19.9f, "", "still"},
                      DragCase{"JustShortDown", 0, -19.9f, "", "still"},
                      DragCase{"SidewaysIsNeverLookedAt", 300, -25, "S", "counter-clockwise"},
                      DragCase{"OnlySideways", 300, 0, "", "still"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputControllerTest, ADragTurnsTheCubeWhereItStartedWhereverItEnds) {
  StartRun();
  Swipe(PointOn(*lower), PointOn(*upper));
  EXPECT_EQ(Turn(*lower), "clockwise");
  EXPECT_EQ(Turn(*upper), "still");

  Swipe(PointOn(*upper), {5, 5});  // down into empty space
  EXPECT_EQ(Turn(*upper), "counter-clockwise");
  EXPECT_EQ(heard, "NS");
}

TEST_F(InputControllerTest, WidgetsUnderThePointerHideItFromTheTrack) {
  engine::Input::Get().SetPointerOverUITest([](engine::Vec2 p) { return p.y < 100; });
  StartRun();
  const engine::Vec2 start = PointOn(*lower);
  Swipe(start, {start.x, 50});  // released over a widget: not handled
  EXPECT_EQ(Turn(*lower), "still");

  // A press on a widget selects nothing and is no click: a press 0.3 s later is a fresh one.
  Press({20, 20});
  Release({20, 20});
  Seconds(0.25f);
  Swipe(PointOn(*upper), Moved(PointOn(*upper), 0, 30));
  EXPECT_EQ(Turn(*upper), "clockwise");

  // Nor does a drag begun on a widget turn the cube of the earlier press when it ends on the track.
  Swipe({start.x, 50}, {start.x, 400});
  EXPECT_EQ(Turn(*upper), "clockwise");
  EXPECT_EQ(heard, "N");
}

TEST_F(InputControllerTest, APressThatHitsNoCubeClearsTheSelection) {
  StartRun();
  Swipe(PointOn(*lower), Moved(PointOn(*lower), 0, 30));
  Swipe({5, 300}, {5, 200});
  EXPECT_FALSE(input->selected);
  EXPECT_EQ(heard, "N");
  EXPECT_EQ(Turn(*lower), "clockwise");  // turned once only
}

TEST_F(InputControllerTest, ACubeTheRunnerEnteredStaysUntilLaidAgain) {
  StartRun();
  const engine::Vec2 start = PointOn(*lower);
  lower->IsActive = false;
  Swipe(start, Moved(start, 0, 30));
  EXPECT_EQ(heard, "");
  EXPECT_EQ(Turn(*lower), "still");

  lower->Reset();
  Swipe(start, Moved(start, 0, 30));
  EXPECT_EQ(heard, "N");
  EXPECT_EQ(Turn(*lower), "clockwise");
}

TEST_F(InputControllerTest, ASwipeOnATurningCubeIsAnnouncedButNotTurned) {
  StartRun();
  input->rotationTime = 3;
  const engine::Vec2 start = PointOn(*lower);
  Swipe(start, Moved(start, 0, 30));
  Swipe(start, Moved(start, 0, 30));
  EXPECT_EQ(heard, "NN");
  Seconds(2);
  EXPECT_EQ(Turn(*lower), "clockwise");  // one quarter turn, not two
}

TEST_F(InputControllerTest, ASecondPressSoonAfterIsADoubleClickThatKeepsTheFirstPress) {
  StartRun();
  const engine::Vec2 first = PointOn(*lower);
  Press(first);
  Release(first);
  Seconds(0.3f);
  Press(PointOn(*upper));
  EXPECT_EQ(heard, "D");
  // Measured from the first press: 30 up (from the second press it would be a drag down).
  Release(Moved(first, 0, 30));
  Seconds(1);
  EXPECT_EQ(heard, "DN");
  EXPECT_EQ(Turn(*lower), "clockwise");
  EXPECT_EQ(Turn(*upper), "still");
}

TEST_F(InputControllerTest, NothingIsHandledBeforeTheRunStartsOrWhilePaused) {
  Seconds(1);
  const engine::Vec2 start = PointOn(*lower);
  Swipe(start, Moved(start, 0, 30));
  TimeController::StartGame();
  TimeController::PauseGame();
  Swipe(start, Moved(start, 0, 30));
  EXPECT_FALSE(input->selected);
  EXPECT_EQ(heard, "");
  EXPECT_EQ(Turn(*lower), "still");

  TimeController::ResumeGame();
  Swipe(start, Moved(start, 0, 30));
  EXPECT_EQ(Turn(*lower), "clockwise");
}

struct UpgradeCase {
  const char* name;
  friend void PrintTo(const UpgradeCase& c, std::ostream* out) { *out << c.name; }
  PowerUpgrade step;
  float turnSeconds;
};

class InputUpgradeTest : public InputControllerTest,
                         public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(InputUpgradeTest, BoughtStepsOfIndexZeroChangeTheTurnDuration) {
  upgrades = {GetParam().step};
  StartRun();
  EXPECT_FLOAT_EQ(input->rotationTime, GetParam().turnSeconds);
  const engine::Vec2 start = PointOn(*lower);
  Press(start);
  Release(Moved(start, 0, 30));
  Seconds(GetParam().turnSeconds - 0.05f);
  EXPECT_EQ(Turn(*lower), "turning");
  Seconds(0.1f);
  EXPECT_EQ(Turn(*lower), "clockwise");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputUpgradeTest,
    ::testing::Values(
        UpgradeCase{"Longer", {.index = 0, .value = 0.25f, .unlocked = true}, 0.75f},
        UpgradeCase{"Shorter", {.index = 0, .value = -0.25f, .unlocked = true}, 0.25f},
        UpgradeCase{"NotBought", {.index = 0, .value = 0.25f, .unlocked = false}, 0.5f},
        UpgradeCase{"AnotherIndex", {.index = 1, .value = 0.25f, .unlocked = true}, 0.5f}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
