/*
 * Covers the track's cubes: timed turns, the flag that the runner's contact clears, the faces and
 * what is put on them, the despawn trigger, and the colour code of a direction. The fixture builds
 * one cube from a template and keeps its rotator; Rotate requests a turn and Frame carries it out
 * by stepping the runtime. Contacts are made by calling the handlers directly, with no physics
 * involved.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "track/despawn_cube_trigger.h"
#include "track/random_rotator.h"
#include "track_scene.h"

namespace game::testing {
namespace {

// One cube at the origin, turned by hand.
class CubeTest : public ::testing::Test {
 protected:
  void Frame(float seconds = 0.1f) { runtime.Step(seconds); }
  float AngleX() const { return cube.GetTransform().EulerAngles().x; }
  // Compares orientations, since one orientation can be written as several sets of Euler angles.
  bool At(float degrees) const {
    return engine::Quat::Approximately(cube.GetTransform().Rotation(),
                                       engine::Quat::Euler(degrees, 0, 0));
  }

  engine::Runtime runtime;
  engine::EntityTemplate cubeTemplate = CubeTemplate("Cube");
  // Members initialise in declaration order, and the cube needs the runtime and the template, as
  // the rotator needs the cube.
  Cube& cube = *runtime.Instantiate(cubeTemplate).GetComponent<Cube>();
  CubeRotator& rotator = *cube.GetCubeRotator();
};

TEST_F(CubeTest, ATurnInProgressDropsEveryOtherRequest) {
  rotator.Rotate(true, 1, 0.5f);
  rotator.Rotate(false, 1, 0.5f);
  rotator.Rotate(true, 2);
  // Six steps of 0.1 outlast the half-second turn. Ending on 90 shows that only the first request
  // ran: the second would have undone it and the third added 180.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(At(90));
  EXPECT_FALSE(rotator.IsTurning());
}

TEST_F(CubeTest, AZeroAngleTurnStillBlocksUntilItEnds) {
  // There is nothing to turn, yet 0.3 seconds must pass. The quarter requested meanwhile is
  // dropped, not queued, so the angle is still 0 at the end.
  rotator.Rotate(true, 0, 0.3f);
  rotator.Rotate(true, 1, 0);
  Frame();
  EXPECT_TRUE(rotator.IsTurning());
  Frame();
  Frame();
  Frame();
  EXPECT_FALSE(rotator.IsTurning());
  EXPECT_TRUE(At(0));
}

TEST_F(CubeTest, AnInstantTurnEndsOnTheQuarterWithinOneStep) {
  // Even without a duration the turn waits for the next step, so the rotator is busy right after
  // the call.
  rotator.Rotate(false, 3, 0);
  EXPECT_TRUE(rotator.IsTurning());
  Frame();
  EXPECT_FALSE(rotator.IsTurning());
  EXPECT_TRUE(At(-270));
  rotator.Rotate(true, 1, 0);  // free again at once
  Frame();
  EXPECT_TRUE(At(-180));
}

TEST_F(CubeTest, TurnsRunOnRealTime) {
  runtime.time.timeScale = 0;
  rotator.Rotate(true, 1);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(At(90));
}

TEST_F(CubeTest, TheRunnerEnteringMakesItUnturnableUntilReset) {
  engine::Entity& runner = runtime.CreateEntity("Runner");
  runner.AddComponent<Health>();
  runner.AddComponent<PlayerController>();
  auto& runnerCollider = runner.AddComponent<engine::Collider>();
  auto& rock = runtime.CreateEntity("Rock").AddComponent<engine::Collider>();

  // The rock has a collider but none of the runner's components, so touching it leaves the cube
  // turnable.
  cube.OnContactEnter(rock);
  EXPECT_TRUE(cube.IsActive);
  cube.OnContactEnter(runnerCollider);
  EXPECT_FALSE(cube.IsActive);

  auto& pickup = *cube.GetEntity().GetComponentInChildren<RecordingInteractable>();
  cube.Disable();
  EXPECT_FALSE(cube.IsActive);  // disabling leaves it as it is
  cube.Reset();
  EXPECT_TRUE(cube.IsActive);
  // Disable and Reset each reached the pickup once, although only Reset changed the cube's flag.
  EXPECT_EQ(pickup.disables, 1);
  EXPECT_EQ(pickup.resets, 1);
}

TEST_F(CubeTest, FacesKnowWhatTheTemplatePutOnThem) {
  const auto& faces = cube.GetFaceParents();
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_FALSE(faces[0]->IsEmpty());
  EXPECT_TRUE(faces[1]->IsEmpty());
  const engine::EntityTemplate coin{"Coin", [](engine::Entity& e) {
                                      e.GetTransform().SetLocalPosition({0, 0.5f, 0});
                                    }};
  // The face still counts as empty afterwards, and the placed entity keeps its template's offset,
  // now relative to spawnAt.
  engine::Entity& placed = faces[1]->PlaceInteractable(coin);
  EXPECT_TRUE(faces[1]->IsEmpty());
  EXPECT_EQ(placed.GetParent(), faces[1]->spawnAt.Get());
  EXPECT_TRUE(engine::Vec3::Approximately(placed.GetTransform().LocalPosition(), {0, 0.5f, 0}));

  faces[0]->Disable();
  EXPECT_FALSE(faces[0]->GetInteractable()->GetEntity().ActiveSelf());
  faces[0]->Reset();
  EXPECT_TRUE(faces[0]->GetInteractable()->GetEntity().ActiveSelf());
}

TEST_F(CubeTest, DespawnTriggerReportsOnlyCubesLeavingIt) {
  int exits = 0;
  Cube::OnCubeExited.Subscribe(nullptr, [&](Cube& c) {
    EXPECT_EQ(&c, &cube);
    ++exits;
  });
  auto& trigger = runtime.CreateEntity("Despawn").AddComponent<DespawnCubeTrigger>();
  auto& rock = runtime.CreateEntity("Rock").AddComponent<engine::Collider>();
  // The rock's entity has no Cube, so there is nothing to report.
  trigger.OnContactExit(rock);
  EXPECT_EQ(exits, 0);
  trigger.OnContactExit(*cube.GetComponent<engine::Collider>());
  EXPECT_EQ(exits, 1);
}

struct ColorCase {
  engine::Vec3 up;
  int code;
};

class ColorCodeTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorCodeTest, UpFacingDirectionGivesItsCode) {
  const RandomRotator rotator;
  EXPECT_EQ(rotator.GetColorCode(GetParam().up), GetParam().code);
}

// 1.00001 still counts as straight up, so a direction slightly off through rounding keeps its
// code. The z direction shares code 2 with straight down.
INSTANTIATE_TEST_SUITE_P(Directions, ColorCodeTest,
                         ::testing::Values(ColorCase{{0, -1, 0}, 2}, ColorCase{{1, 0, 0}, 0},
                                           ColorCase{{0, 1, 0}, 1}, ColorCase{{-1, 0, 0}, 3},
                                           ColorCase{{0, 1.00001f, 0}, 1},
                                           ColorCase{{0, 0, 1}, 2}));

}  // namespace
}  // namespace game::testing
