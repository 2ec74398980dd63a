#pragma once

#include "engine/event.h"

namespace game {

// The magnet power-up's announcement; the power-up itself comes with the power-ups.
class MagnetPowerUp {
 public:
  // True when the effect starts, false when it ends.
  static inline engine::StaticEvent<bool> OnMagnetActivated;
};

}  // namespace game
