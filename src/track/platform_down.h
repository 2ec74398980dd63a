#pragma once

#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

// Nudges a track piece once when something enters it.
class PlatformDown : public engine::Component {
 public:
  void OnContactEnter(engine::Collider& other) override;
};

}  // namespace game
