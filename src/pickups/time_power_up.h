#pragma once

#include "engine/object.h"
#include "pickups/powerup.h"

namespace engine {
class PostProcessVolume;
}

namespace game {

// Slows the whole game down for a use and tints the picture with a chromatic aberration, faded in
// and out over half a second of game time.
class TimePowerUp : public Powerup {
 public:
  static constexpr float FADE_SECONDS = 0.5f;

  // Designer-set.
  float scale = 0;            // the engine's time scale while a use runs
  float aberrationScale = 1;  // the aberration's intensity while a use runs

  // The level's post-processing volume, found at creation; none fades nothing.
  engine::Ref<engine::PostProcessVolume> chromaticAberration;

  void OnCreate() override;
  void StartPowerup() override;
  void EndPowerup() override;
  // 0: time scale, 1: duration, 2: cooldown.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;

 private:
  void FadeAberration(float from, float to);
};

}  // namespace game
