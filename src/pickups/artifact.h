#pragma once

#include "pickups/collectable.h"

namespace game {

// An artifact: paid for world interactables. One on a cube template is not handed out twice.
class Artifact : public Collectable {
 public:
  void Reset() override;
};

}  // namespace game
