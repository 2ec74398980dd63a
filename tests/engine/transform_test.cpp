/*
 * Checks the rotation and hierarchy arithmetic of transforms on entities built in a fresh Runtime.
 * Angles are in degrees, +z is forward, and a positive pitch turns forward downwards. World values
 * are derived through the parent, and setting one on a child must solve for the local value that
 * yields it; reparenting must keep the hierarchy free of cycles.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
  if (Vec3::Approximately(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

struct EulerCase {
  Vec3 degrees;
  Vec3 forward;  // where +z ends up
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, EulerAnglesRoundTripAndRotateAsTheEngineConventionSays) {
  const EulerCase& c = GetParam();
  Quat q = Quat::Euler(c.degrees);
  EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward));
  // Rotations are compared rather than angle triples, because different triples can mean the same
  // rotation.
  EXPECT_TRUE(Quat::Approximately(Quat::Euler(q.EulerAngles()), q));
}

// The last row takes its expected forward from Quat::Euler itself, so what it adds is the round
// trip for a mix of three angles.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}}, EulerCase{{0, 90, 0}, {1, 0, 0}},
                      EulerCase{{90, 0, 0}, {0, -1, 0}}, EulerCase{{0, 0, 90}, {0, 0, 1}},
                      EulerCase{{-90, 45, 0}, {0, 1, 0}},
                      EulerCase{{30, 200, 10}, Quat::Euler(30, 200, 10) * Vec3::Forward()}));

TEST(EulerTest, AnglesComeBackInZeroTo360) {
  Vec3 e = Quat::Euler(-90, 0, 0).EulerAngles();
  EXPECT_NEAR(e.x, 270, 1e-2);
}

TEST(TransformTest, WorldValuesComposeThroughParentsAndSettersInvertThem) {
  Runtime runtime;
  Entity& parent = runtime.CreateEntity("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  Entity& child = parent.CreateChild("child");
  child.GetTransform().SetLocalPosition({0, 0, 1});

  // The local offset (0, 0, 1) is doubled by the scale, turned onto +x by the yaw and added to
  // (10, 0, 0), giving 12.
  EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));

  child.GetTransform().SetPosition({10, 4, 0});
  // Backwards through the parent: (10, 4, 0) less (10, 0, 0) is (0, 4, 0), which the yaw leaves
  // alone and the scale halves.
  EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {0, 2, 0}));
  child.GetTransform().SetRotation(Quat::Identity());
  EXPECT_TRUE(Near(child.GetTransform().Forward(), {0, 0, 1}));
}

TEST(TransformTest, RotateAddsAnglesAboutTheOwnAxes) {
  Runtime runtime;
  Transform& t = runtime.CreateEntity("cube").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  t.Rotate({90, 0, 0});  // about its own x, which now points along world -z
  // Turning about world x instead would leave forward at (1, 0, 0).
  EXPECT_TRUE(Near(t.Forward(), {0, -1, 0}));
}

TEST(TransformTest, MovingUnderOwnDescendantIsRefused) {
  testing_support::ExpectErrors expectErrors;  // the refused move
  Runtime runtime;
  Entity& parent = runtime.CreateEntity("parent");
  Entity& child = parent.CreateChild("child");
  LogCapture log;
  parent.SetParent(&child);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(parent.GetParent(), nullptr);
  EXPECT_TRUE(log.Contains("lies inside it", LogLevel::Error));
}

}  // namespace
}  // namespace engine
