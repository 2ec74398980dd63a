#pragma once

#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

// Reports a cube passed when it leaves this volume.
class DespawnCubeTrigger : public engine::Component {
 public:
  void OnContactExit(engine::Collider& other) override;
};

}  // namespace game
