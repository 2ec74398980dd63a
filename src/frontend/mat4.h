#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace frontend {

// A 4 x 4 matrix in column order, as GL reads it. The engine's world is left-handed (x right, y up,
// z forward), and so is GL's clip space, so no axis is mirrored on the way to the screen.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  static Mat4 FromPose(const engine::Pose& pose);
  // What the camera at this place sees, in its own axes (x right, y up, z ahead).
  static Mat4 View(engine::Vec3 position, engine::Quat rotation);
  // Depth runs from -1 at the near plane to 1 at the far one; w is the distance ahead.
  static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
  engine::Vec3 TransformPoint(engine::Vec3 point) const;
  // The point after projection, divided by w.
  engine::Vec3 Project(engine::Vec3 point) const;

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace frontend
