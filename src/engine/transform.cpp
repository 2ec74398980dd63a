/*
 * Turns local placement into world placement and back by recursing through the parents; nothing is
 * cached here, so each world read walks the chain again. The world setters convert into the
 * parent's space and then go through the local setters, which raise the versions and mark the
 * watched groups.
 */
#include "engine/transform.h"

namespace engine {

Pose Transform::WorldPose() const {
  const Transform* parent = Parent();
  if (!parent) return {localPosition_, localRotation_, localScale_};
  Pose above = parent->WorldPose();
  return {above.TransformPoint(localPosition_), above.rotation * localRotation_,
          Vec3::Scale(above.scale, localScale_)};
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->WorldPose().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = Parent();
  // Under an unrotated parent at x 10 with scale 2, a world x of 14 is stored as (14 - 10) / 2 =
  // 2.
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return WorldPose().TransformPoint(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Pose pose = WorldPose();
  Vec3 unrotated = pose.rotation.Normalized().Inverse() * (world - pose.position);
  // A zero scale flattens its axis, so that coordinate can't be recovered; 0 stands in for a
  // division by zero.
  auto divide = [](float v, float s) { return s != 0 ? v / s : 0.f; };
  return {divide(unrotated.x, pose.scale.x), divide(unrotated.y, pose.scale.y),
          divide(unrotated.z, pose.scale.z)};
}

}  // namespace engine
