#pragma once

#include "engine/event.h"
#include "pickups/powerup.h"

namespace game {

// Switches the runner's magnets on for the length of a use.
class MagnetPowerUp : public Powerup {
 public:
  // True when the effect starts, false when it ends.
  static inline engine::StaticEvent<bool> OnMagnetActivated;

  void StartPowerup() override;
  void EndPowerup() override;
  // 0: duration, 1: cooldown.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;
};

}  // namespace game
