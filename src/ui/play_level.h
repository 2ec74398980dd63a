#pragma once

#include <cstdint>

#include "engine/component.h"

namespace game {

// Loads a designer-set scene by index behind the loading screen.
class PlayLevel : public engine::Component {
 public:
  int32_t sceneIndex = 0;

  void Play();
  // A negative index loads nothing.
  static void Play(int32_t index);
  // The run is over for good: the game clock ends, so nothing resumes it, and the scene loads.
  static void LeaveRunFor(int32_t index);
};

}  // namespace game
