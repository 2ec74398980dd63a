#pragma once

#include "engine/component.h"

namespace game {

// Plays the current scene again from its start, bound in the content.
class RestartLevel : public engine::Component {
 public:
  void RestartGame();
};

}  // namespace game
