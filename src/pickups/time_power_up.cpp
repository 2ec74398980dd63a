/*
 * Sets the engine's time scale for a use and back to 1 at its end, with a fade of the aberration
 * each way.
 */
#include "pickups/time_power_up.h"

#include "engine/post_process_volume.h"
#include "engine/runtime.h"
#include "platform/tween.h"

namespace game {

void TimePowerUp::OnCreate() {
  Powerup::OnCreate();
  chromaticAberration = GetRuntime().FindComponent<engine::PostProcessVolume>();
}

void TimePowerUp::StartPowerup() {
  Powerup::StartPowerup();
  FadeAberration(0, aberrationScale);
  // The fade-in runs in slowed time: with a scale of 0.5 its half second lasts a full one. The
  // fade-out runs at scale 1.
  GetRuntime().time.timeScale = scale;
}

void TimePowerUp::EndPowerup() {
  Powerup::EndPowerup();
  FadeAberration(aberrationScale, 0);
  GetRuntime().time.timeScale = 1;
}

void TimePowerUp::FadeAberration(float from, float to) {
  engine::PostProcessVolume* volume = chromaticAberration.Get();
  if (!volume) return;
  platform::TweenOptions options;
  options.link = volume;
  platform::TweenService::Get().Value(
      [volume](float intensity) { volume->chromaticAberrationIntensity = intensity; }, from, to,
      FADE_SECONDS, options);
}

void TimePowerUp::ApplyUpgrade(const PowerUpgrade& upgrade) {
  switch (upgrade.index) {
    case 0:
      // Values are added, so a stronger slowdown needs a negative one: 0.5 with -0.1 gives 0.4.
      scale += upgrade.value;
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
