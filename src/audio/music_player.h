#pragma once

#include <vector>

#include "audio/double_audio_source.h"
#include "core/settings_data.h"
#include "core/singleton.h"
#include "engine/audio_clip.h"
#include "engine/object.h"
#include "engine/task.h"

namespace game {

// The scene's background music: its playlist from a random song, one song after another, each
// cross-faded in when the one before has had its length, at the stored music volume.
class MusicPlayer : public Singleton<MusicPlayer> {
 public:
  // Designer-set.
  bool playBackgroundMusic = true;
  std::vector<engine::AudioClipRef> songs;
  float transitionTime = 5.0f;

  bool isPlaying = true;     // the playlist goes on while this holds
  int currentSongIndex = 0;  // the song to play next
  engine::Ref<DoubleAudioSource> source;
  float maxVolume = 1;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void SetRandomSong();
  engine::Task PlaySongsFromList();
  void SettingSaveData_OnSettingsUpdated(const SettingsData& settings);
};

}  // namespace game
