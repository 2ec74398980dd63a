/*
 * Checks that the camera's conversions from world point to screen pixel and from pixel to ray
 * agree with each other, and which pose counts when the camera moves during a frame. The fixture
 * supplies one tagged camera at a known pose. The animator test at the end stands apart and makes
 * its own runtime.
 */
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Entity& entity = runtime.CreateEntity("camera");
    entity.tag = "MainCamera";
    entity.GetTransform().SetPosition({0, 5, -10});
    entity.GetTransform().SetEulerAngles({20, 0, 0});
    camera = &entity.AddComponent<Camera>();
  }
  Runtime runtime;
  Camera* camera;
};

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedSo) {
  runtime.CreateEntity("other").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  // The other camera is still enabled, but without the tag it does not step in.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TheScreenCentreLooksForwardAndScreenPointsRoundTrip) {
  Screen& screen = Screen::Get();
  Ray centre = camera->ScreenPointToRay({screen.width / 2.f, screen.height / 2.f});
  EXPECT_TRUE(Vec3::Approximately(centre.direction, camera->GetTransform().Forward(), 1e-4f));

  for (Vec3 point : {Vec3{0, 0, 5}, Vec3{3, -1, 12}, Vec3{-4, 2, 30}}) {
    Vec3 pixel = camera->WorldToScreenPoint(point);
    Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y});
    // Only x and y go back into the camera, so the depth is lost and the ray can be compared just
    // by its direction towards the point.
    Vec3 toPoint = (point - ray.origin).Normalized();
    EXPECT_TRUE(Vec3::Approximately(ray.direction, toPoint, 1e-3f));
    EXPECT_GT(pixel.z, 0);
  }
  EXPECT_LT(camera->WorldToScreenPoint({0, 5, -20}).z, 0) << "behind the camera";
}

// Carries the camera ahead in its frame tick, as the runner carries the run's camera, then aims a
// press given on the picture drawn before the frame.
class DollyAndAim : public Component {
 public:
  Vec2 pressAt;
  Ray aimed;
  void OnFrame() override {
    // The move comes before the aiming, so a ray cast from the new place through the old pixel
    // would miss the target.
    GetTransform().Translate({0, 0, 1});
    aimed = GetEntity().GetComponent<Camera>()->ScreenPointToRay(pressAt);
  }
};

// Compares directions only, within a tolerance; how far along the ray the point lies is not looked
// at.
bool PassesThrough(const Ray& ray, Vec3 point) {
  return Vec3::Approximately(ray.direction, (point - ray.origin).Normalized(), 1e-4f);
}

TEST_F(CameraTest, APressDuringAFrameIsAimedFromWhereThePictureWasTaken) {
  const Vec3 target{2, -1, 15};
  // Taken before the step, so this pixel belongs to the picture seen from {0, 5, -10}.
  const Vec3 pixel = camera->WorldToScreenPoint(target);
  auto& dolly = camera->GetEntity().AddComponent<DollyAndAim>();
  dolly.pressAt = {pixel.x, pixel.y};
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(PassesThrough(dolly.aimed, target));
  EXPECT_TRUE(Vec3::Approximately(dolly.aimed.origin, {0, 5, -10}));

  // Between frames the picture is the one taken from the new place.
  const Ray now = camera->ScreenPointToRay(dolly.pressAt);
  // The old pixel no longer leads to the target now that the camera has moved; the point has to be
  // converted again, as below.
  EXPECT_FALSE(PassesThrough(now, target));
  const Vec3 moved = camera->WorldToScreenPoint(target);
  EXPECT_TRUE(PassesThrough(camera->ScreenPointToRay({moved.x, moved.y}), target));
}

TEST(AnimatorTest, ParametersKeepTheirValuesAndATriggerIsUsedOnce) {
  Runtime runtime;
  Animator& animator = runtime.CreateEntity("runner").AddComponent<Animator>();
  // A parameter that was never set reads as 0.
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  animator.SetFloat("Speed", 0.5f);
  animator.SetBool("Grounded", true);
  animator.SetTrigger("Jump");
  EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(animator.GetBool("Grounded"));
  // Asking for a trigger uses it up, so the same question gives false the second time.
  EXPECT_TRUE(animator.ConsumeTrigger("Jump"));
  EXPECT_FALSE(animator.ConsumeTrigger("Jump"));
}

}  // namespace
}  // namespace engine
