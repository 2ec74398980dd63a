#pragma once

#include "engine/object.h"
#include "pickups/powerup.h"

namespace game {

class Health;

// Gives the runner back hearts one at a time, spread over the use so the last comes just before
// its end.
class HeartRegenerationPowerUp : public Powerup {
 public:
  // Designer-set.
  engine::Ref<Health> health;
  float heartsToRegenerate = 0;  // per use

  float regenerated = 0;  // in the current use

  void Activate(float percentageComplete) override;
  void StartPowerup() override;
  // 0: hearts per use, 1: duration, 2: cooldown.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;
};

}  // namespace game
