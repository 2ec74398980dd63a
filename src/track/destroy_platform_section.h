#pragma once

#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

// Removes a passed section 9 seconds after something leaves it.
class DestroyPlatformSection : public engine::Component {
 public:
  void OnContactExit(engine::Collider& other) override;
};

}  // namespace game
