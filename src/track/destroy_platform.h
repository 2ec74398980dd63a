#pragma once

#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

// Removes a passed track piece 9 seconds after something enters it.
class DestroyPlatform : public engine::Component {
 public:
  void OnContactEnter(engine::Collider& other) override;
};

}  // namespace game
