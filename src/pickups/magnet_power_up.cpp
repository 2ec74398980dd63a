/*
 * Runs the base start or end first, so listeners hear the broadcast once isActive already has its
 * new value.
 */
#include "pickups/magnet_power_up.h"

namespace game {

void MagnetPowerUp::StartPowerup() {
  Powerup::StartPowerup();
  OnMagnetActivated.Raise(true);
}

void MagnetPowerUp::EndPowerup() {
  Powerup::EndPowerup();
  OnMagnetActivated.Raise(false);
}

void MagnetPowerUp::ApplyUpgrade(const PowerUpgrade& upgrade) {
  if (upgrade.index == 0) duration += upgrade.value;
  if (upgrade.index == 1) cooldown += upgrade.value;
}

}  // namespace game
