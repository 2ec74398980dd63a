#include "runner/health.h"

#include <algorithm>
#include <cstdlib>

namespace game {

void Health::SetHealth(int health, int shield) {
  currentHealth = health;
  OnHealthUpdated.Raise(health);
  if (shield < 0) return;
  currentShield = shield;
  OnShieldUpdated.Raise(shield);
}

void Health::Heal(int amount, bool /*applyShields*/) {
  // A depleted runner lives again only through a continue; a heart picked up behind the lost
  // popup would otherwise let a second death end the run with no popup to continue from.
  if (currentHealth == 0) return;
  currentHealth = std::min(currentHealth + amount, maxHealth);
  OnHealthUpdated.Raise(currentHealth);
}

void Health::Shield(int amount) {
  currentShield = std::min(currentShield + amount, maxShields);
  OnShieldUpdated.Raise(currentShield);
}

void Health::DealDamage(int damageAmount, bool ignoreShields) {
  if (invulnerable) return;
  if (currentShield > 0 && !ignoreShields) {
    currentShield -= damageAmount;
    OnShieldUpdated.Raise(std::max(currentShield, 0));
    if (currentShield < 0) {
      // The shield count is still negative here, so the call takes the health branch.
      DealDamage(std::abs(currentShield), false);
      currentShield = 0;
    }
    return;
  }
  if (currentHealth == 0) return;
  currentHealth = std::max(currentHealth - damageAmount, 0);
  OnDamageDealth.Raise();
  OnHealthUpdated.Raise(currentHealth);
  if (currentHealth <= 0) OnHealthDepleted.Raise();
}

void Health::SetInvincible(float seconds, bool revive) {
  StartTask(CO_Invincible(seconds));
  if (revive) OnRevive.Raise();
}

engine::Task Health::CO_Invincible(float seconds) {
  invulnerable = true;
  co_await engine::WaitSeconds(seconds);
  invulnerable = false;
}

}  // namespace game
