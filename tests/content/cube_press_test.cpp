#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "content/game_content.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/math/quaternion.h"
#include "engine/runtime.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "shipped_run.h"
#include "track/cube.h"
#include "track/cube_rotator.h"

namespace content {
namespace {

// The shipped run level with the runner at its top speed, and the cubes on the track as they
// stand, so a test can tell which of them a gesture turned.
class CubeGestureTest : public ShippedRun {
 protected:
  struct Snapshot {
    engine::Ref<game::Cube> cube;
    int number;  // a cube laid again meanwhile is another cube of the track
    engine::Quat rotation;
  };

  void Start() {
    LoadContent(3);
    LoadRun({.endless = true});
    PressPlay();
    game::InputController::OnSwipe.Subscribe(
        nullptr, [this](game::SwipeDirection direction) { swipes.push_back(direction); });
    // Past the double-click time of the first press.
    Frames(40);
    // The runner's body takes up the speed with the next frame.
    player->speed = player->maxSpeed;
    Frames(1);
  }
  float RunnerZ() const { return player->GetTransform().Position().z; }

  // Every cube on the track from the next one the runner meets on; those behind it wait to be
  // pooled or laid again.
  std::vector<Snapshot> TrackCubes() const {
    std::vector<Snapshot> cubes;
    const game::Cube* next = track->NextTurnableCube();
    for (game::Cube* cube : runtime.FindComponents<game::Cube>()) {
      if (next && cube->CubeNumber >= next->CubeNumber) {
        cubes.push_back({cube, cube->CubeNumber, cube->GetTransform().Rotation()});
      }
    }
    std::sort(cubes.begin(), cubes.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.number < b.number; });
    return cubes;
  }
  // The cubes of the snapshot a gesture turned, by their numbers, once every turn is over.
  std::vector<int> TurnedSince(const std::vector<Snapshot>& before) {
    Frames(45);
    std::vector<int> turned;
    for (const Snapshot& was : before) {
      if (!was.cube || was.cube->CubeNumber != was.number) continue;
      if (!engine::Quat::Approximately(was.rotation, was.cube->GetTransform().Rotation(), 1)) {
        turned.push_back(was.number);
      }
    }
    return turned;
  }
  static bool TurnedQuarter(const Snapshot& was, bool clockwise) {
    const engine::Quat expected =
        was.rotation * engine::Quat::Euler(clockwise ? 90.f : -90.f, 0, 0);
    return engine::Quat::Approximately(expected, was.cube->GetTransform().Rotation(), 1);
  }

  std::vector<game::SwipeDirection> swipes;
};

// Where on the pressed cube's top face the finger lands (fractions of half the face, across and
// along the track), and how long the game's frames are: each frame of 1/50 s moves the runner
// (and the camera it carries) one physics tick, a slow phone's several.
struct PressCase {
  std::string name;
  float across, along;
  float frameSeconds;
};
void PrintTo(const PressCase& c, std::ostream* out) {
  *out << c.name;
}

class CubePressTest : public CubeGestureTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CubePressTest, ADragTurnsTheCubeWhoseTopFaceWasPressed) {
  const PressCase& c = GetParam();
  Start();
  // A cube far enough ahead that the runner cannot reach it during the gesture.
  const std::vector<Snapshot> before = TrackCubes();
  const Snapshot* target = nullptr;
  for (const Snapshot& cube : before) {
    if (!target && cube.cube->GetTransform().Position().z > RunnerZ() + 10) target = &cube;
  }
  ASSERT_NE(target, nullptr);
  const float half = track->cubeSize / 2;
  const engine::Vec3 onTop =
      target->cube->GetTransform().Position() + engine::Vec3{c.across * half, half, c.along * half};
  const engine::Vec3 pixel = engine::Camera::Main()->WorldToScreenPoint(onTop);
  ASSERT_GT(pixel.z, 0);

  engine::Input& input = engine::Input::Get();
  input.InjectPointerDown({pixel.x, pixel.y});
  Frames(1, c.frameSeconds);
  input.InjectPointerUp({pixel.x, pixel.y + 60});
  Frames(1, c.frameSeconds);

  EXPECT_THAT(TurnedSince(before), ::testing::ElementsAre(target->number));
  EXPECT_TRUE(TurnedQuarter(*target, true));
  EXPECT_THAT(swipes, ::testing::ElementsAre(game::SwipeDirection::NORTH));
}

INSTANTIATE_TEST_SUITE_P(PointsOfTheTopFace, CubePressTest,
                         ::testing::Values(PressCase{"Centre", 0, 0, 1 / 50.f},
                                           PressCase{"NearTheFarEdge", 0, 0.8f, 1 / 50.f},
                                           PressCase{"NearTheNearEdge", 0, -0.8f, 1 / 50.f},
                                           PressCase{"NearASideAndTheFarEdge", 0.85f, 0.85f,
                                                     1 / 50.f},
                                           PressCase{"CentreOnASlowPhone", 0, 0, 1 / 10.f}),
                         game::CaseName{});

TEST_F(CubeGestureTest, EachArrowKeyTurnsOnlyTheNextCubeTheRunnerMeets) {
  Start();
  for (const bool up : {true, false}) {
    swipes.clear();
    const std::vector<Snapshot> before = TrackCubes();
    ASSERT_GE(before.size(), 5u);
    engine::Input::Get().InjectKey(up ? engine::Key::Up : engine::Key::Down);
    Frames(1);
    EXPECT_THAT(TurnedSince(before), ::testing::ElementsAre(before.front().number));
    EXPECT_TRUE(TurnedQuarter(before.front(), up));
    EXPECT_THAT(swipes, ::testing::ElementsAre(up ? game::SwipeDirection::NORTH
                                                  : game::SwipeDirection::SOUTH));
  }
}

}  // namespace
}  // namespace content
