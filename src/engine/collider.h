#pragma once

#include <cstdint>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class PhysicsBody;

// A box or sphere on its entity, in the entity's local space. Its layer is the entity's layer.
// A trigger volume reports contacts; a plain collider only takes part in them and in ray casts.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };

  Shape shape = Shape::Box;
  Vec3 center;
  Vec3 size = Vec3::One();  // of a box
  float radius = 0.5f;      // of a sphere
  bool isTrigger = false;

  void OnEnable() override;
  void OnDisable() override;

  Bounds WorldBounds() const {
    // A sphere about the entity's own origin stays put when the entity only turns (a spinning
    // coin).
    const uint64_t version =
        TurnsInPlace() ? GetTransform().PlacementChainVersion() : GetTransform().ChainVersion();
    if (cached_.version != version || cached_.shape != shape || cached_.radius != radius ||
        !(cached_.center == center) || !(cached_.size == size)) {
      Recache(version);
    }
    return cached_.bounds;
  }
  Vec3 WorldCenter() const;
  float WorldRadius() const;
  // The body that moves this collider: on its entity or an ancestor.
  PhysicsBody* AttachedBody() const { return body_.Get(); }
  // Distance along the ray to the first hit, or a negative value when the ray misses.
  float RayDistance(const Ray& ray) const;
  bool Touches(const Collider& other) const;
  // Has every change that could move these bounds mark this collider's group of watched
  // transforms.
  void WatchPlacement() const;

 private:
  friend class Physics;
  bool TurnsInPlace() const { return shape == Shape::Sphere && center == Vec3::Zero(); }
  Bounds ComputeWorldBounds() const;
  void Recache(uint64_t version) const;
  Ref<PhysicsBody> body_;
  // World bounds of the last ask, good while neither the transforms nor the shape changed.
  struct CachedBounds {
    uint64_t version = UINT64_MAX;
    Shape shape;
    Vec3 center, size;
    float radius;
    Bounds bounds;
  };
  mutable CachedBounds cached_;
  uint64_t serial_ = 0;      // orders contact pairs the same way on every run
  uint64_t watchGroup_ = 0;  // one bit, kept for the collider's life so its ancestors gain few
};

}  // namespace engine
