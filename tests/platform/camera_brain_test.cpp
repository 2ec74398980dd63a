#include "platform/camera_brain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/runtime.h"
#include "platform/easing.h"
#include "platform/virtual_camera.h"

namespace platform {
namespace {

using engine::Quat;
using engine::Vec3;

// Quarter-second frames sum exactly, so blend ends fall on known frames.
constexpr float FRAME = 0.25f;

// The scene camera at the origin looking along +z with a 60 degree lens, a brain blending over one
// second, and two virtual cameras that start disabled.
class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    brain.blendTime = 1;
    lens.fieldOfView = 60;
    wide.GetTransform().SetPosition({10, 0, 0});
    wide.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    wide.fieldOfView = 90;
    wide.priority = 10;
    wide.SetEnabled(false);
    close.GetTransform().SetPosition({0, 4, -8});
    close.GetTransform().SetRotation(Quat::Euler(30, 0, 0));
    close.fieldOfView = 40;
    close.priority = 20;
    close.SetEnabled(false);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(FRAME);
  }
  Vec3 Position() const { return camera.GetTransform().Position(); }
  Quat Rotation() const { return camera.GetTransform().Rotation(); }
  bool AtPoseOf(const VirtualCamera& v) const {
    return Vec3::Approximately(Position(), v.GetTransform().Position()) &&
           Quat::Approximately(Rotation(), v.GetTransform().Rotation()) &&
           std::abs(lens.fieldOfView - v.fieldOfView) < 1e-4f;
  }

  engine::Runtime runtime;
  engine::Entity& camera = runtime.CreateEntity("camera");
  engine::Camera& lens = camera.AddComponent<engine::Camera>();
  CameraBrain& brain = camera.AddComponent<CameraBrain>();
  VirtualCamera& wide = runtime.CreateEntity("wide").AddComponent<VirtualCamera>();
  VirtualCamera& close = runtime.CreateEntity("close").AddComponent<VirtualCamera>();
};

TEST_F(CameraBrainTest, WithoutVirtualCamerasTheCameraStaysPut) {
  camera.GetTransform().SetPosition({1, 2, 3});
  Frames(4);
  EXPECT_EQ(Position(), (Vec3{1, 2, 3}));
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(brain.ActiveCamera(), nullptr);
}

TEST_F(CameraBrainTest, BlendsFromItsOwnPoseToTheBestOverTheBlendTimeEased) {
  wide.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain.ActiveCamera(), &wide);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_TRUE(Vec3::Approximately(Position(), {0, 0, 0}));
  Frames(1);  // a quarter of the way in time; the curve says how far in space
  const float eased = Easing::Evaluate(brain.blendEase, 0.25f);
  EXPECT_TRUE(Vec3::Approximately(Position(), {10 * eased, 0, 0}));
  EXPECT_TRUE(Quat::Approximately(Rotation(), Quat::Euler(0, 90 * eased, 0), 0.05f));
  EXPECT_NEAR(lens.fieldOfView, 60 + 30 * eased, 1e-3f);
  Frames(2);
  EXPECT_TRUE(brain.IsBlending());
  Frames(1);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_TRUE(AtPoseOf(wide));
}

// The frame that notices the new camera starts the blend; a second of 1/60 s frames ends it.
TEST_F(CameraBrainTest, ABlendOfOneSecondEndsSixtyFramesAfterItStarts) {
  wide.SetEnabled(true);
  runtime.Step(1 / 60.f);
  int frames = 0;
  while (brain.IsBlending() && frames < 100) {
    runtime.Step(1 / 60.f);
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_TRUE(AtPoseOf(wide));
}

TEST_F(CameraBrainTest, BlendsOnRealTimeSoAStoppedGameDoesNotHoldIt) {
  runtime.time.timeScale = 0;
  wide.SetEnabled(true);
  Frames(5);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_TRUE(AtPoseOf(wide));
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroCuts) {
  brain.blendTime = 0;
  close.SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_TRUE(AtPoseOf(close));
}

TEST_F(CameraBrainTest, FollowsTheActiveCameraAsItMoves) {
  wide.SetEnabled(true);
  Frames(2);
  wide.GetTransform().SetPosition({20, 0, 0});  // moved mid-blend: the blend aims at the new place
  Frames(3);
  EXPECT_TRUE(AtPoseOf(wide));
  wide.GetTransform().SetPosition({-3, 1, 5});
  Frames(1);
  EXPECT_TRUE(AtPoseOf(wide));
}

TEST_F(CameraBrainTest, DisablingTheBestBlendsBackToTheNextOne) {
  wide.SetEnabled(true);
  close.SetEnabled(true);
  Frames(6);
  ASSERT_TRUE(AtPoseOf(close));
  ASSERT_FALSE(brain.IsBlending());
  close.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain.ActiveCamera(), &wide);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_TRUE(AtPoseOf(close));  // the blend starts where the camera is
  Frames(2);
  EXPECT_FALSE(AtPoseOf(close));
  EXPECT_FALSE(AtPoseOf(wide));
  Frames(2);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_TRUE(AtPoseOf(wide));
}

// A change of mind mid-blend starts the new blend from wherever the camera has got to.
TEST_F(CameraBrainTest, ANewBestMidBlendBlendsOnFromTheCurrentPose) {
  brain.blendEase = Ease::Linear;
  wide.SetEnabled(true);
  Frames(3);  // halfway: (5, 0, 0)
  ASSERT_TRUE(Vec3::Approximately(Position(), {5, 0, 0}));
  close.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain.ActiveCamera(), &close);
  EXPECT_TRUE(Vec3::Approximately(Position(), {5, 0, 0}));
  Frames(2);
  EXPECT_TRUE(Vec3::Approximately(Position(), {2.5f, 2, -4}));
}

}  // namespace
}  // namespace platform
