#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/task.h"

namespace game {

// The runner's health points and shields: how damage, healing, shields and short invincibility
// work. Every change is announced; the static depleted event is what loses a run.
class Health : public engine::Component {
 public:
  // Designer-set caps for healing and shields.
  int maxHealth = 3;
  int maxShields = 2;
  int currentHealth = 0;
  int currentShield = 0;
  bool invulnerable = false;

  // The new health, whenever it is set, healed or damaged.
  engine::Event<int> OnHealthUpdated;
  // Health was actually lost (a hit the shields took whole raises nothing here).
  engine::Event<> OnDamageDealth;
  // The new shield count.
  engine::Event<int> OnShieldUpdated;
  static inline engine::StaticEvent<> OnHealthDepleted;
  static inline engine::StaticEvent<> OnRevive;

  // No cap is applied; a negative shield leaves the shields alone and says nothing about them.
  void SetHealth(int health, int shield);
  // Never touches the shields, whatever applyShields says.
  void Heal(int amount, bool applyShields);
  void Shield(int amount);
  void DealDamage(int damageAmount, bool ignoreShields);
  // Invulnerable for this many seconds of scaled time. Tasks are independent: the first to end
  // clears the flag even while a later one still waits.
  void SetInvincible(float seconds, bool revive);

 private:
  engine::Task CO_Invincible(float seconds);
};

}  // namespace game
