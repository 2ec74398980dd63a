#pragma once

#include "pickups/collectable.h"

namespace game {

// Heals the runner by its value, truncated. One on a cube template is not handed out twice.
class HeartCollectable : public Collectable {
 public:
  void Interact(engine::Entity& self, engine::Entity& interactedWith) override;
  void Reset() override;
};

}  // namespace game
