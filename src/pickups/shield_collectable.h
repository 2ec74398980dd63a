#pragma once

#include "pickups/collectable.h"

namespace game {

// Gives the runner shields by its value, truncated. One on a cube template is not handed out
// twice.
class ShieldCollectable : public Collectable {
 public:
  void Interact(engine::Entity& self, engine::Entity& interactedWith) override;
  void Reset() override;
};

}  // namespace game
