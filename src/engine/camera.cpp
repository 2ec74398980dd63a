/*
 * Turns screen points into world rays and world points into pixels. An enabled camera joins a
 * runtime module that stores its pose at the Input stage; rays use that stored pose during the
 * frame, while projection to the screen reads the live transform.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/runtime_module.h"
#include "engine/screen.h"

namespace engine {
namespace {

float HalfHeightAtUnitDistance(float fieldOfView) {
  // Dividing by 360 halves the angle while turning degrees into radians: 60 degrees gives tan 30,
  // about 0.577.
  return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.f);
}

}  // namespace

// Notes where each enabled camera stands as a frame begins, before physics or any hook of the
// frame moves it: the place the picture on screen was taken from.
class Camera::Shutter : public RuntimeModule {
 public:
  explicit Shutter(Runtime& runtime) : runtime_(runtime) { cameras_.reserve(4); }

  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera) { std::erase(cameras_, &camera); }

  void OnFrameStage(FrameStage stage) override {
    if (stage != FrameStage::Input) return;
    for (Camera* camera : cameras_) {
      camera->frameStartPose_ = camera->GetTransform().WorldPose();
      camera->frameStartFrame_ = runtime_.time.frameCount;
    }
  }

 private:
  Runtime& runtime_;
  std::vector<Camera*> cameras_;  // raw: a camera leaves when it is disabled
};

Camera* Camera::Main() {
  for (Camera* camera : Runtime::Current().FindComponents<Camera>()) {
    if (camera->IsActiveAndEnabled() && camera->GetEntity().tag == "MainCamera") return camera;
  }
  return nullptr;
}

void Camera::OnEnable() {
  GetRuntime().Module<Shutter>().Add(*this);
}

void Camera::OnDisable() {
  GetRuntime().Module<Shutter>().Remove(*this);
  // Matches no real frame, so a camera enabled again within the same frame does not use the pose
  // stored before it was disabled.
  frameStartFrame_ = UINT64_MAX;
}

Pose Camera::ShownPose() const {
  const Runtime& runtime = GetRuntime();
  // A camera enabled after the Input stage has no pose for this frame, so the numbers differ and
  // the live pose is used.
  if (runtime.InFrame() && frameStartFrame_ == runtime.time.frameCount) return frameStartPose_;
  return GetTransform().WorldPose();
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Screen& screen = Screen::Get();
  float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  // Pixels map to -1..1, then to the view plane at distance 1: on a screen 1920 wide, 1440 becomes
  // 0.5 before scaling.
  float x =
      (2.f * screenPoint.x / static_cast<float>(screen.width) - 1.f) * halfHeight * screen.Aspect();
  float y = (2.f * screenPoint.y / static_cast<float>(screen.height) - 1.f) * halfHeight;
  const Pose pose = ShownPose();
  return {pose.position, (pose.rotation * Vec3{x, y, 1}).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Screen& screen = Screen::Get();
  const Transform& transform = GetTransform();
  Vec3 local = transform.Rotation().Inverse() * (worldPoint - transform.Position());
  // A point level with the camera would divide by almost zero; it gives all zeros instead.
  if (std::abs(local.z) < 1e-6f) return {0, 0, 0};
  float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  // Undoes the mapping of ScreenPointToRay. Behind the camera the negative z mirrors x and y, so
  // the pixel means something only while z is positive.
  float x = local.x / local.z / (halfHeight * screen.Aspect());
  float y = local.y / local.z / halfHeight;
  return {(x + 1.f) * 0.5f * static_cast<float>(screen.width),
          (y + 1.f) * 0.5f * static_cast<float>(screen.height), local.z};
}

}  // namespace engine
