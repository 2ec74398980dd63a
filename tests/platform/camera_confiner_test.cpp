/*
 * Checks that the camera confiner clamps a camera's world position to a box, one axis at a time. A
 * table gives a starting position and the position expected after one frame. The same rows run
 * twice, once with the confiner enabled and once with it disabled, so each position is also
 * checked to survive untouched when nothing should clamp it.
 */
#include "platform/camera_confiner.h"

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/runtime.h"

namespace platform {
namespace {

using engine::Vec3;

struct ConfinerCase {
  const char* name;
  Vec3 world;
  Vec3 confined;
};

// A box from (-10, 0, -20) to (10, 30, 20); the camera hangs under a parent that is itself moved,
// so only world positions can pass.
class CameraConfinerTest : public ::testing::TestWithParam<ConfinerCase> {
 protected:
  CameraConfinerTest() {
    // With the rig at x = 5, the AboveX row's world x of 12 is a local x of 7. Clamping local
    // coordinates would find 7 inside the box and wrongly leave the camera at 12.
    rig.GetTransform().SetPosition({5, 0, 0});
    confiner.min = {-10, 0, -20};
    confiner.max = {10, 30, 20};
  }
  Vec3 Position() const { return camera.GetTransform().Position(); }

  engine::Runtime runtime;
  engine::Entity& rig = runtime.CreateEntity("rig");
  engine::Entity& camera = rig.CreateChild("camera");
  CameraConfiner& confiner = camera.AddComponent<CameraConfiner>();
};

TEST_P(CameraConfinerTest, KeepsTheWorldPositionInsideTheBox) {
  camera.GetTransform().SetPosition(GetParam().world);
  // The clamp is expected from the frame step, so the position is read only after one has run.
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(Vec3::Approximately(Position(), GetParam().confined));
}

TEST_P(CameraConfinerTest, DisabledLeavesThePositionAlone) {
  confiner.SetEnabled(false);
  camera.GetTransform().SetPosition(GetParam().world);
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(Vec3::Approximately(Position(), GetParam().world));
}

// Edges count as inside, so OnTheEdge stays put. OffEveryAxis shows the axes clamping
// independently: 40 to 10, -9 to 0 and 33 to 20.
INSTANTIATE_TEST_SUITE_P(Positions, CameraConfinerTest,
                         ::testing::Values(ConfinerCase{"Inside", {3, 12, -7}, {3, 12, -7}},
                                           ConfinerCase{"OnTheEdge", {10, 0, 20}, {10, 0, 20}},
                                           ConfinerCase{"BelowX", {-14, 5, 0}, {-10, 5, 0}},
                                           ConfinerCase{"AboveX", {12, 5, 0}, {10, 5, 0}},
                                           ConfinerCase{"BelowY", {0, -3, 0}, {0, 0, 0}},
                                           ConfinerCase{"AboveY", {0, 45, 0}, {0, 30, 0}},
                                           ConfinerCase{"BelowZ", {0, 5, -80}, {0, 5, -20}},
                                           ConfinerCase{"AboveZ", {0, 5, 21}, {0, 5, 20}},
                                           ConfinerCase{"OffEveryAxis", {40, -9, 33}, {10, 0, 20}}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace platform
