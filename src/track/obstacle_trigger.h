#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Collider;
}

namespace game {

class Obstacle;

// A trigger volume that hands the runner's touch straight to its obstacle. The run's broadcast
// does not hear it: such a hit counts for nothing but the damage and the shatter.
class ObstacleTrigger : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<Obstacle> obstacle;

  void OnContactEnter(engine::Collider& other) override;
};

}  // namespace game
