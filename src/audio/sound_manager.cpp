/*
 * Plays effects through a single source and follows the stored effects volume while enabled. The
 * order of each random list is its memory: a clip is drawn from all places but the last, played,
 * and moved to the end, so the next draw cannot pick it while there are others. Collected sounds
 * add a task whose running handle turns away further requests during the pause.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "core/setting_save_data.h"
#include "engine/random.h"

namespace game {
namespace {

// Never the last index, which holds the clip played last; with one clip, that one.
int DrawIndex(const std::vector<engine::AudioClipRef>& clips) {
  return engine::Random::Range(0, static_cast<int>(clips.size()) - 1);
}

// The others keep their order: moving index 1 of a, b, c, d gives a, c, d, b. A single clip stays
// where it is.
void MoveToEnd(std::vector<engine::AudioClipRef>& clips, int index) {
  std::rotate(clips.begin() + index, clips.begin() + index + 1, clips.end());
}

}  // namespace

void SoundManager::OnCreate() {
  Singleton::OnCreate();
  // A second manager's entity is on its way out at the end of the frame.
  if (Instance() != this) return;
  GetEntity().KeepAcrossSceneLoads();
  // A source set from outside wins over one found on the entity.
  if (!sfxSource) sfxSource = GetComponent<engine::AudioSource>();
  const SettingsData settings = SettingSaveData::GetSettings();
  if (sfxSource) sfxSource->SetVolume(settings.sfxVolume);
}

void SoundManager::OnEnable() {
  SettingSaveData::OnSettingsUpdated.Subscribe(this,
                                               &SoundManager::SettingSaveData_OnSettingsUpdated);
}

void SoundManager::OnDisable() {
  SettingSaveData::OnSettingsUpdated.Unsubscribe(this,
                                                 &SoundManager::SettingSaveData_OnSettingsUpdated);
}

void SoundManager::SettingSaveData_OnSettingsUpdated(const SettingsData& settings) {
  if (sfxSource) sfxSource->SetVolume(settings.sfxVolume);
}

void SoundManager::Swipe() {
  PlayRandom(swipeSounds);
}

void SoundManager::PlayDamaged() {
  PlayRandom(damagedSounds);
}

void SoundManager::PlayCollected() {
  if (collectSounds.empty()) return;
  const int index = DrawIndex(collectSounds);
  if (co_PlayCollected.IsRunning()) return;
  co_PlayCollected = StartTask(CO_PlayCollected(collectSounds, index));
}

// The list comes by reference so that the reordering reaches the member itself; it is not touched
// again after the wait.
engine::Task SoundManager::CO_PlayCollected(std::vector<engine::AudioClipRef>& clips, int index) {
  Play(clips[index]);
  MoveToEnd(clips, index);
  co_await engine::WaitSeconds(COLLECTED_PAUSE_SECONDS);
  // Clears the handle at the end of the pause, so that it no longer refers to this task.
  co_PlayCollected = {};
}

void SoundManager::CoinCollected() {
  Play(coinCollectSound);
}

void SoundManager::PlaySound(const engine::AudioClipRef& clip) {
  Play(clip);
}

void SoundManager::PlayRandom(std::vector<engine::AudioClipRef>& clips) {
  if (clips.empty()) return;
  const int index = DrawIndex(clips);
  Play(clips[index]);
  MoveToEnd(clips, index);
}

// Every effect of this class passes through here, so without a source they are all silent.
void SoundManager::Play(const engine::AudioClipRef& clip) {
  if (sfxSource) sfxSource->PlayOneShot(clip);
}

}  // namespace game
