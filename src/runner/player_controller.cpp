/*
 * Drives the runner's body forward and reacts to hits and pauses. Init sets the speeds and
 * starting health, ControlledStart adds the bought upgrades, and ControlledUpdate sets the
 * velocity and raises the speed. A hit enters through Damage, goes to the health component and
 * comes back through Health_OnDamageDealth only if health was lost, which is where the runner
 * slows. A hit the shields take whole therefore flashes but neither slows the runner nor plays the
 * damage sound.
 */
#include "runner/player_controller.h"

#include <algorithm>
#include <stdexcept>

#include "audio/sound_manager.h"
#include "core/extension_methods.h"
#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/math/color.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"
#include "platform/tween.h"
#include "track/level_controller.h"
#include "track/player_difficulty_setting.h"

namespace game {

namespace {
constexpr float FLASH_SECONDS = 0.5f;
}  // namespace

void PlayerController::Init(float initialSpeed, float acceleration, float topSpeed,
                            float hitSpeedModifier, int startHealth, int startShield) {
  speed = initialSpeed;
  speedIncrease = acceleration;
  maxSpeed = topSpeed;
  // Assigned, not added, so an Init after ControlledStart would wipe out the bought upgrade steps.
  onObstacleHitSpeedModifier = hitSpeedModifier;
  if (!health) throw std::logic_error("PlayerController has no Health");
  health->SetHealth(startHealth, startShield);
  minSpeed = speed;
}

void PlayerController::Init(const PlayerDifficultySetting& setting) {
  Init(setting.startSpeed, setting.speedIncrease, setting.maxSpeed,
       setting.onObstacleHitSpeedModifier, setting.startHealth, setting.startShield);
}

void PlayerController::Damage(int damage) {
  if (!health) throw std::logic_error("PlayerController has no Health");
  health->DealDamage(damage, false);
  auto& tweens = platform::TweenService::Get();
  for (size_t i = 0; i < materials.size(); ++i) {
    engine::Material* flashed = materials[i].Get();
    if (!flashed) continue;
    const engine::Color own =
        i < materialColors.size() ? materialColors[i] : engine::Color::White();
    // Half a second to red, then half a second back. The callback copies the pointer and the
    // colour because the loop's locals are gone when it runs. It returns to the colour stored at
    // creation, since the current one may be partway to red from an earlier hit.
    tweens.Color(*flashed, engine::Color::Red(), FLASH_SECONDS, {.onComplete = [flashed, own] {
      platform::TweenService::Get().Color(*flashed, own, FLASH_SECONDS);
    }});
  }
}

void PlayerController::ApplyUpgrade(const PowerUpgrade& upgrade) {
  if (upgrade.index == 1) onObstacleHitSpeedModifier += upgrade.value;
}

void PlayerController::OnCreate() {
  // The children are not active yet while their parent is being created, so look at all of them.
  if (auto* renderer = GetEntity().GetComponentInChildren<engine::MeshRenderer>(true)) {
    if (renderer->material) {
      // Both lists grow together, because Damage pairs a material with its colour by index.
      materials.emplace_back(renderer->material.get());
      materialColors.push_back(renderer->material->color);
    }
  }
  rb = GetComponent<engine::PhysicsBody>();
  // The character stands still until the run starts.
  if (characterAnimator) characterAnimator->SetEnabled(false);
}

void PlayerController::OnEnable() {
  Pausable::OnEnable();
  if (health) health->OnDamageDealth.Subscribe(this, &PlayerController::Health_OnDamageDealth);
  TimeController::OnPause.Subscribe(this, &PlayerController::TimeController_OnPause);
  TimeController::OnResume.Subscribe(this, &PlayerController::TimeController_OnResume);
}

void PlayerController::OnDisable() {
  Pausable::OnDisable();
  if (health) health->OnDamageDealth.Unsubscribe(this, &PlayerController::Health_OnDamageDealth);
  TimeController::OnPause.Unsubscribe(this, &PlayerController::TimeController_OnPause);
  TimeController::OnResume.Unsubscribe(this, &PlayerController::TimeController_OnResume);
}

void PlayerController::ControlledStart() {
  if (!controller) throw std::logic_error("PlayerController has no LevelController");
  ApplyUpgrades(controller->GetUpgrades());
  if (characterAnimator) characterAnimator->SetEnabled(true);
}

void PlayerController::ControlledUpdate() {
  // Set afresh each tick from the current facing, which also restores the velocity zeroed by a
  // pause.
  if (rb) rb->velocity = GetTransform().Forward() * speed;
  // No clamp: the speed may pass its maximum by one frame's increase and then holds there.
  if (speed < maxSpeed) speed += GetRuntime().time.deltaTime * speedIncrease;
  if (characterAnimator) {
    characterAnimator->SetFloat("Speed", ExtensionMethods::Remap(speed, 1, 30, 0, 1));
  }
}

void PlayerController::Health_OnDamageDealth() {
  PlayDamagedSound();
  // The first loss of health slows the runner at whatever speed it has.
  if (!firstSlowDown) {
    firstSlowDown = true;
    SlowDown();
  } else if (speed == maxSpeed) {
    SlowDown();
  }
}

void PlayerController::TimeController_OnPause() {
  if (characterAnimator) characterAnimator->SetEnabled(false);
  // Without this the body would keep the velocity last given to it; speed itself is kept for the
  // resume.
  if (rb) rb->velocity = engine::Vec3::Zero();
}

void PlayerController::TimeController_OnResume() {
  // The velocity comes back with the next controlled tick.
  if (characterAnimator) characterAnimator->SetEnabled(true);
}

void PlayerController::SlowDown() {
  // With a modifier of 0.5 and a minimum of 8, a speed of 20 drops to 10, while 12 stops at 8
  // rather than 6.
  speed = std::max(onObstacleHitSpeedModifier * speed, minSpeed);
}

void PlayerController::PlayDamagedSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDamaged();
}

}  // namespace game
