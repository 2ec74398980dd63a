#pragma once

#include <memory>
#include <vector>

#include "core/pausable.h"
#include "engine/animator.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/physics_body.h"
#include "progression/i_upgradable.h"
#include "runner/health.h"

namespace game {

class LevelController;
struct PlayerDifficultySetting;

// Moves the runner forward at a speed that grows towards a maximum, slows it when it is hurt,
// flashes it red on a hit and stops it while the clock is paused.
class PlayerController : public Pausable, public IUpgradable {
 public:
  // Designer-set references.
  engine::Ref<LevelController> controller;  // source of the bought upgrades
  engine::Ref<engine::Animator> characterAnimator;
  engine::Ref<Health> health;

  float speed = 0;          // units per second
  float speedIncrease = 0;  // units per second per second
  float maxSpeed = 0;
  float onObstacleHitSpeedModifier = 0;
  float minSpeed = 0;  // the start speed: no slow-down goes below it
  bool firstSlowDown = false;

  // Taken at creation: the first mesh renderer's materials among the runner's descendants, and
  // the runner's own body.
  std::vector<engine::Ref<engine::Material>> materials;
  // The colours they had then: a flash ends on them, since our materials carry their colour
  // themselves rather than tinting a picture, so ending on white would leave the runner white.
  std::vector<engine::Color> materialColors;
  engine::Ref<engine::PhysicsBody> rb;

  void Init(float initialSpeed, float acceleration, float topSpeed, float hitSpeedModifier,
            int startHealth, int startShield);
  void Init(const PlayerDifficultySetting& setting);
  // Called by an obstacle the runner touches. Flashes even when the health ignored the hit.
  void Damage(int damage);
  Health* GetHealth() const { return health.Get(); }

  // Steps of index 1 add to onObstacleHitSpeedModifier.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ControlledStart() override;
  void ControlledUpdate() override;

 private:
  void Health_OnDamageDealth();
  void TimeController_OnPause();
  void TimeController_OnResume();
  void SlowDown();
  // The sound manager's damage sound, when there is a sound manager.
  void PlayDamagedSound();
};

}  // namespace game
