/*
 * Keeps the collider, the field model and isActive in step with the magnet broadcast, which it
 * hears only while enabled.
 */
#include "pickups/magnet.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "pickups/magnet_power_up.h"

namespace game {

void Magnet::OnCreate() {
  // isActive starts false, so both parts must start off too, whatever state they were authored in.
  if (magnetCollider) magnetCollider->SetEnabled(false);
  if (fieldModel) fieldModel->SetActive(false);
}

void Magnet::OnEnable() {
  MagnetPowerUp::OnMagnetActivated.Subscribe(this, &Magnet::MagnetPowerUp_OnMagnetActivated);
}

void Magnet::OnDisable() {
  MagnetPowerUp::OnMagnetActivated.Unsubscribe(this, &Magnet::MagnetPowerUp_OnMagnetActivated);
}

void Magnet::MagnetPowerUp_OnMagnetActivated(bool active) {
  isActive = active;
  if (magnetCollider) magnetCollider->SetEnabled(active);
  if (fieldModel) fieldModel->SetActive(active);
}

}  // namespace game
