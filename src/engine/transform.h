#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Entity;

// Where a transform is in the world, all at once: cheaper than asking for each part separately.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();

  Vec3 TransformPoint(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
};

// Position, rotation and scale of an entity, relative to its parent. World values are computed
// through the parents on every call; hierarchies in this game are shallow.
class Transform {
 public:
  explicit Transform(Entity& entity) : entity_(&entity) {}

  Entity& GetEntity() const { return *entity_; }
  Transform* Parent() const { return parent_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    ++version_;
    ++placeVersion_;
    watchedChanges_ |= placeWatch_;
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation) {
    localRotation_ = rotation.Normalized();
    ++version_;
    watchedChanges_ |= turnWatch_;
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    ++version_;
    ++placeVersion_;
    watchedChanges_ |= placeWatch_;
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // Position, rotation and scale in the world, from one walk up the parents.
  Pose WorldPose() const;
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  // The product of the scales up the hierarchy; exact for unrotated or uniformly scaled parents.
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Adds the angles about the transform's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }
  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  // Grows whenever this transform or one of its parents changes (or it moves to another parent),
  // so a cached world value stays good while this stays the same.
  uint64_t ChainVersion() const {
    uint64_t sum = 0;
    for (const Transform* t = this; t; t = t->parent_) sum += t->version_;
    return sum;
  }
  // As ChainVersion, but blind to this transform's own rotation: what a value that turns with
  // nothing of its own (the centre of a sphere on this entity) depends on.
  uint64_t PlacementChainVersion() const {
    uint64_t sum = placeVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) sum += t->version_;
    return sum;
  }
  void MarkMoved() {
    ++version_;
    ++placeVersion_;
    watchedChanges_ |= placeWatch_;
  }

  // Lets whoever keeps values computed from many transforms see at a glance which of them may
  // have moved: the values are sorted into up to 64 groups, and a change of a watched transform
  // marks the groups it was watched for. A watch lasts as long as the transform; turns can be
  // left out for values blind to this transform's own rotation. The marks are for the one
  // runtime that steps at a time, and taking them clears them.
  void Watch(uint64_t groups, bool turnsToo) {
    placeWatch_ |= groups;
    if (turnsToo) turnWatch_ |= groups;
  }
  static uint64_t TakeWatchedChanges() {
    const uint64_t changed = watchedChanges_;
    watchedChanges_ = 0;
    return changed;
  }

 private:
  friend class Entity;
  Entity* entity_;               // the owner; a transform never outlives its entity
  Transform* parent_ = nullptr;  // the parent entity's, kept by the entity
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  uint64_t version_ = 0;       // any change of this transform
  uint64_t placeVersion_ = 0;  // changes of its position or scale
  uint64_t placeWatch_ = 0;    // the groups a change of position, scale or parent marks
  uint64_t turnWatch_ = 0;     // the groups a turn marks
  static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
