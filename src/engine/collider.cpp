/*
 * Registers colliders and bodies with physics while they are enabled, and does the geometry of
 * bounds, contacts and rays. WorldBounds calls Recache when the transform version or a shape field
 * differs from the cached one. Tests against a box run in the box's own frame, except box against
 * box, which compares world bounds.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/entity.h"
#include "engine/physics.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"

namespace engine {

void Collider::OnEnable() {
  Physics::Get().Add(*this);
}

void Collider::OnDisable() {
  Physics::Get().Remove(*this);
}

Vec3 Collider::WorldCenter() const {
  return GetEntity().GetTransform().TransformPoint(center);
}

float Collider::WorldRadius() const {
  Vec3 scale = GetEntity().GetTransform().LossyScale();
  // The largest axis decides, so a sphere stays round under uneven scale: radius 0.5 at scale (1,
  // -2, 1) gives 1.
  return radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void Collider::WatchPlacement() const {
  Transform& own = GetEntity().GetTransform();
  // Turning its own entity cannot move a sphere centred on the origin, but turning an ancestor can
  // swing the entity round, so ancestors are watched for turns as well.
  own.Watch(watchGroup_, /*turnsToo=*/!TurnsInPlace());
  for (Transform* above = own.Parent(); above; above = above->Parent()) {
    above->Watch(watchGroup_, true);
  }
}

void Collider::Recache(uint64_t version) const {
  // The values must follow the member order of CachedBounds. Shape fields are public and change
  // without notice, so copies are kept for WorldBounds to compare.
  cached_ = {version, shape, center, size, radius, ComputeWorldBounds()};
}

Bounds Collider::ComputeWorldBounds() const {
  const Pose pose = GetEntity().GetTransform().WorldPose();
  const Vec3 middle = pose.TransformPoint(center);
  if (shape == Shape::Sphere) {
    float r =
        radius * std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
    return {middle - Vec3{r, r, r}, middle + Vec3{r, r, r}};
  }
  Vec3 half = Vec3::Scale(size, pose.scale) * 0.5f;
  Vec3 axes[3] = {pose.rotation * Vec3{half.x, 0, 0}, pose.rotation * Vec3{0, half.y, 0},
                  pose.rotation * Vec3{0, 0, half.z}};
  // Adding the absolute parts of the turned half edges gives the tightest enclosing box: a cube of
  // side 2 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  Vec3 extent{std::abs(axes[0].x) + std::abs(axes[1].x) + std::abs(axes[2].x),
              std::abs(axes[0].y) + std::abs(axes[1].y) + std::abs(axes[2].y),
              std::abs(axes[0].z) + std::abs(axes[1].z) + std::abs(axes[2].z)};
  return {middle - extent, middle + extent};
}

bool Collider::Touches(const Collider& other) const {
  if (shape == Shape::Sphere && other.shape == Shape::Sphere) {
    float reach = WorldRadius() + other.WorldRadius();
    return (WorldCenter() - other.WorldCenter()).SqrLength() <= reach * reach;
  }
  if (shape == Shape::Sphere || other.shape == Shape::Sphere) {
    const Collider& sphere = shape == Shape::Sphere ? *this : other;
    const Collider& box = shape == Shape::Sphere ? other : *this;
    // Closest point of the box to the sphere's centre, in the box's own frame.
    const Transform& t = box.GetEntity().GetTransform();
    Vec3 scale = t.LossyScale();
    Vec3 half = Vec3::Scale(box.size, scale) * 0.5f;
    Vec3 local = t.Rotation().Inverse() * (sphere.WorldCenter() - box.WorldCenter());
    // A mirrored scale makes half negative, and clamp needs its low end first, hence the absolute
    // values. With half 1 and the sphere's centre at x = 1.5, the closest x is 1, so a radius of
    // 0.5 just touches. A centre inside the box is its own closest point, at distance 0.
    Vec3 closest{std::clamp(local.x, -std::abs(half.x), std::abs(half.x)),
                 std::clamp(local.y, -std::abs(half.y), std::abs(half.y)),
                 std::clamp(local.z, -std::abs(half.z), std::abs(half.z))};
    float r = sphere.WorldRadius();
    return (local - closest).SqrLength() <= r * r;
  }
  // Boxes meet by their world bounds: exact for boxes turned in quarter turns, as on the track.
  return WorldBounds().Overlaps(other.WorldBounds());
}

float Collider::RayDistance(const Ray& ray) const {
  if (shape == Shape::Sphere) {
    Vec3 toCenter = WorldCenter() - ray.origin;
    float along = Vec3::Dot(toCenter, ray.direction);
    float r = WorldRadius();
    // Pythagoras, which holds only for a unit direction. A centre 5 straight ahead with radius 1
    // gives 0 here, so the ray enters at 4 and leaves at 6.
    float missSq = toCenter.SqrLength() - along * along;
    if (missSq > r * r) return -1;
    float inside = std::sqrt(r * r - missSq);
    float enter = along - inside;
    float leave = along + inside;
    // An origin inside the sphere gives 0; a sphere wholly behind it is a miss.
    return enter >= 0 ? enter : (leave >= 0 ? 0.f : -1.f);
  }
  // Slab test in the box's own frame.
  const Transform& t = GetEntity().GetTransform();
  Quat inverse = t.Rotation().Inverse();
  Vec3 origin = inverse * (ray.origin - WorldCenter());
  Vec3 direction = inverse * ray.direction;
  Vec3 half = Vec3::Scale(size, t.LossyScale()) * 0.5f;
  // Starting at 0 makes an origin inside the box return 0, and a box behind the ray a miss.
  float nearest = 0, farthest = 1e30f;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float h[3] = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to these faces the division would blow up; the ray can hit only if it starts
    // between them.
    if (std::abs(d[axis]) < 1e-9f) {
      if (o[axis] < -h[axis] || o[axis] > h[axis]) return -1;
      continue;
    }
    float t1 = (-h[axis] - o[axis]) / d[axis];
    float t2 = (h[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    nearest = std::max(nearest, t1);
    // The ray must be between all three pairs of faces at once: 2..4 on x and 5..6 on y leave 5 >
    // 4, a miss.
    farthest = std::min(farthest, t2);
    if (nearest > farthest) return -1;
  }
  return nearest;
}

void PhysicsBody::OnEnable() {
  Physics::Get().Add(*this);
}

void PhysicsBody::OnDisable() {
  Physics::Get().Remove(*this);
}

}  // namespace engine
