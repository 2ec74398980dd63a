#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"

namespace engine {

// Makes its entity move by its velocity every physics tick, and lets its colliders (and those of
// its children) meet trigger volumes.
class PhysicsBody : public Component {
 public:
  Vec3 velocity;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
