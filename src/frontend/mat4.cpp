/*
 * Builds the matrices that carry points from a mesh's own space to the screen, and applies them.
 * Each builder starts from the identity that a default Mat4 holds and overwrites the entries it
 * needs. Points are column vectors, so in a product the right-hand matrix acts first: projection *
 * view * model.
 */
#include "frontend/mat4.h"

#include <cmath>
#include <numbers>

namespace frontend {
namespace {

// The columns are the turned axes, each stretched by its own scale, so scaling happens before
// rotation.
void SetRotation(Mat4& out, engine::Quat q, engine::Vec3 scale) {
  const engine::Vec3 columns[3] = {q * engine::Vec3{1, 0, 0}, q * engine::Vec3{0, 1, 0},
                                   q * engine::Vec3{0, 0, 1}};
  const float scales[3] = {scale.x, scale.y, scale.z};
  for (int c = 0; c < 3; ++c) {
    out.At(0, c) = columns[c].x * scales[c];
    out.At(1, c) = columns[c].y * scales[c];
    out.At(2, c) = columns[c].z * scales[c];
  }
}

}  // namespace

Mat4 Mat4::FromPose(const engine::Pose& pose) {
  Mat4 out;
  SetRotation(out, pose.rotation, pose.scale);
  out.At(0, 3) = pose.position.x;
  out.At(1, 3) = pose.position.y;
  out.At(2, 3) = pose.position.z;
  return out;
}

Mat4 Mat4::View(engine::Vec3 position, engine::Quat rotation) {
  Mat4 out;
  const engine::Quat inverse = rotation.Inverse();
  SetRotation(out, inverse, engine::Vec3::One());
  // Undoing the pose means R⁻¹(p - position), so the negated position has to be turned as well. An
  // unturned camera at (0, 0, -5) gets (0, 0, 5): the origin lies 5 ahead.
  const engine::Vec3 moved = inverse * (-position);
  out.At(0, 3) = moved.x;
  out.At(1, 3) = moved.y;
  out.At(2, 3) = moved.z;
  return out;
}

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
  Mat4 out;
  // Dividing by 360 halves the angle and turns it into radians at once: 90 degrees gives tan(pi/4)
  // and a focal of 1.
  const float focal = 1.f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.f);
  out.At(0, 0) = focal / aspect;
  out.At(1, 1) = focal;
  // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 /
  // 3 = 1. The planes must differ, or the divisor is zero.
  out.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  out.At(2, 3) = -2.f * farClip * nearClip / (farClip - nearClip);
  out.At(3, 2) = 1;
  out.At(3, 3) = 0;
  return out;
}

engine::Vec3 Mat4::TransformPoint(engine::Vec3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

engine::Vec3 Mat4::Project(engine::Vec3 p) const {
  const engine::Vec3 moved = TransformPoint(p);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A point level with the camera has a w near 0 and comes back undivided.
  return std::abs(w) > 1e-9f ? moved / w : moved;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(r, k) * b.At(k, c);
      out.At(r, c) = sum;
    }
  }
  return out;
}

}  // namespace frontend
