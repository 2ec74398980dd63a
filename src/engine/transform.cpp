#include "engine/transform.h"

#include "engine/entity.h"

namespace engine {

Transform* Transform::Parent() const {
  Entity* parent = entity_->GetParent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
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
  return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 scale = LossyScale();
  Vec3 unrotated = Rotation().Inverse() * (world - Position());
  auto divide = [](float v, float s) { return s != 0 ? v / s : 0.f; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

}  // namespace engine
