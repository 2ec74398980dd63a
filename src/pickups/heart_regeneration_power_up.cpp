#include "pickups/heart_regeneration_power_up.h"

#include "runner/health.h"

namespace game {

void HeartRegenerationPowerUp::Activate(float percentageComplete) {
  if (!isActive || regenerated == heartsToRegenerate) return;
  // Each heart comes one step early, so that the last one is sure to come within the use. The
  // due point is a float sum, compared with the fraction in double precision.
  const float share = 1 / heartsToRegenerate;
  const float due = share + share * regenerated;
  if (static_cast<double>(percentageComplete) + 0.02 < static_cast<double>(due)) return;
  if (health) health->Heal(1, false);
  regenerated += 1;
}

void HeartRegenerationPowerUp::StartPowerup() {
  Powerup::StartPowerup();
  regenerated = 0;
}

void HeartRegenerationPowerUp::ApplyUpgrade(const PowerUpgrade& upgrade) {
  switch (upgrade.index) {
    case 0:
      heartsToRegenerate += upgrade.value;
      break;
    case 1:
      duration += upgrade.value;
      break;
    case 2:
      cooldown += upgrade.value;
      break;
    default:
      break;
  }
}

}  // namespace game
