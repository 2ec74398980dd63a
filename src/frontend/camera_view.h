#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "frontend/mat4.h"

namespace engine {
class Camera;
}

namespace frontend {

// Where the picture is taken from this frame: the main camera's place and lens, and the matrices
// and side planes made from them.
struct CameraView {
  engine::Vec3 position;
  engine::Quat rotation;
  float fieldOfView = 60;
  float aspect = 16.f / 9.f;
  float nearClip = 0.3f;
  float farClip = 1000;
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;

  static CameraView Of(const engine::Camera& camera, float aspect);
  // Whether a sphere of this radius about a world point may be seen.
  bool MaySee(engine::Vec3 centre, float radius) const;
};

}  // namespace frontend
