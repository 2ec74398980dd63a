/*
 * Copies a camera's world pose and lens into one value with its matrices, then tests spheres in
 * camera space, where z is the depth ahead of the eye.
 */
#include "frontend/camera_view.h"

#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/entity.h"

namespace frontend {

CameraView CameraView::Of(const engine::Camera& camera, float aspect) {
  CameraView out;
  const engine::Pose pose = camera.GetTransform().WorldPose();
  out.position = pose.position;
  out.rotation = pose.rotation;
  out.fieldOfView = camera.fieldOfView;
  out.aspect = aspect;
  out.nearClip = camera.nearClip;
  out.farClip = camera.farClip;
  out.view = Mat4::View(out.position, out.rotation);
  out.projection = Mat4::Perspective(out.fieldOfView, aspect, out.nearClip, out.farClip);
  out.viewProjection = out.projection * out.view;
  return out;
}

bool CameraView::MaySee(engine::Vec3 centre, float radius) const {
  const engine::Vec3 p = view.TransformPoint(centre);
  if (p.z < nearClip - radius || p.z > farClip + radius) return false;
  // Dividing by 360 halves the angle while turning it into radians: 60 degrees gives tan 30, about
  // 0.58.
  const float tanY = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.f);
  const float tanX = tanY * aspect;
  // Distance outside a side plane through the eye, the plane's normal made unit length.
  auto outside = [&](float side, float tangent) {
    // At a tangent of 1, side 12 and depth 10 lie 2 / sqrt(2), about 1.41, outside: radius 2 may
    // be seen, radius 1 not.
    return (std::abs(side) - p.z * tangent) / std::sqrt(1 + tangent * tangent) > radius;
  };
  return !outside(p.x, tanX) && !outside(p.y, tanY);
}

}  // namespace frontend
