#include "platform/camera_confiner.h"

#include <algorithm>

namespace platform {
namespace {

// Not std::clamp: a box whose corners the content swapped must not be undefined behaviour.
float Clamp(float value, float low, float high) {
  return std::min(std::max(value, low), high);
}

}  // namespace

engine::Vec3 CameraConfiner::Confine(engine::Vec3 position) const {
  return {Clamp(position.x, min.x, max.x), Clamp(position.y, min.y, max.y),
          Clamp(position.z, min.z, max.z)};
}

void CameraConfiner::OnLateFrame() {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 position = transform.Position();
  const engine::Vec3 confined = Confine(position);
  // Left untouched inside the box, so nothing that caches the pose sees a change each frame.
  if (confined != position) transform.SetPosition(confined);
}

}  // namespace platform
