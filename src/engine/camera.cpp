#include "engine/camera.h"

#include <cmath>
#include <numbers>

#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace engine {
namespace {

float HalfHeightAtUnitDistance(float fieldOfView) {
  return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.f);
}

}  // namespace

Camera* Camera::Main() {
  for (Camera* camera : Runtime::Current().FindComponents<Camera>()) {
    if (camera->IsActiveAndEnabled() && camera->GetEntity().tag == "MainCamera") return camera;
  }
  return nullptr;
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Screen& screen = Screen::Get();
  float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  float x =
      (2.f * screenPoint.x / static_cast<float>(screen.width) - 1.f) * halfHeight * screen.Aspect();
  float y = (2.f * screenPoint.y / static_cast<float>(screen.height) - 1.f) * halfHeight;
  const Transform& transform = GetTransform();
  return {transform.Position(), (transform.Rotation() * Vec3{x, y, 1}).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Screen& screen = Screen::Get();
  const Transform& transform = GetTransform();
  Vec3 local = transform.Rotation().Inverse() * (worldPoint - transform.Position());
  if (std::abs(local.z) < 1e-6f) return {0, 0, 0};
  float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  float x = local.x / local.z / (halfHeight * screen.Aspect());
  float y = local.y / local.z / halfHeight;
  return {(x + 1.f) * 0.5f * static_cast<float>(screen.width),
          (y + 1.f) * 0.5f * static_cast<float>(screen.height), local.z};
}

}  // namespace engine
