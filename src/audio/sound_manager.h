#pragma once

#include <vector>

#include "core/settings_data.h"
#include "core/singleton.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/task.h"

namespace game {

// The game's sound effects, all as one-shots on one source at the stored effects volume: a random
// clip of a list that never repeats the last one, a goal sound at most twice a second, and fixed
// clips. Lives across scene loads.
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr float COLLECTED_PAUSE_SECONDS = 0.5f;

  // Designer-set.
  engine::Ref<engine::AudioSource> sfxSource;
  std::vector<engine::AudioClipRef> swipeSounds;
  std::vector<engine::AudioClipRef> damagedSounds;
  std::vector<engine::AudioClipRef> collectSounds;
  engine::AudioClipRef coinCollectSound;

  engine::TaskHandle co_PlayCollected;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void Swipe();
  void PlayDamaged();
  // Plays nothing while the pause after the last goal sound runs.
  void PlayCollected();
  void CoinCollected();
  void PlaySound(const engine::AudioClipRef& clip);

 private:
  // Plays a clip of the list other than the one played last, which then goes to the end.
  void PlayRandom(std::vector<engine::AudioClipRef>& clips);
  void Play(const engine::AudioClipRef& clip);
  engine::Task CO_PlayCollected(std::vector<engine::AudioClipRef>& clips, int index);
  void SettingSaveData_OnSettingsUpdated(const SettingsData& settings);
};

}  // namespace game
