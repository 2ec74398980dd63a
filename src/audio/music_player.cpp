/*
 * Runs the playlist as one task that hands a song to the DoubleAudioSource, waits for the song's
 * length and moves on. The volume is read from the settings on creation and followed through
 * OnSettingsUpdated while the player is enabled. The first frame finds or adds the
 * DoubleAudioSource and draws the starting index before the task starts.
 */
#include "audio/music_player.h"

#include <fmt/format.h>

#include "core/setting_save_data.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game {

void MusicPlayer::OnCreate() {
  Singleton::OnCreate();
  maxVolume = SettingSaveData::GetSettings().musicVolume;
}

void MusicPlayer::OnEnable() {
  SettingSaveData::OnSettingsUpdated.Subscribe(this,
                                               &MusicPlayer::SettingSaveData_OnSettingsUpdated);
}

void MusicPlayer::OnDisable() {
  SettingSaveData::OnSettingsUpdated.Unsubscribe(this,
                                                 &MusicPlayer::SettingSaveData_OnSettingsUpdated);
}

void MusicPlayer::SettingSaveData_OnSettingsUpdated(const SettingsData& settings) {
  // Kept for the cross-fades to come, while ChangeVolume below deals with what is sounding now.
  maxVolume = settings.musicVolume;
  if (source) source->ChangeVolume(maxVolume);
}

void MusicPlayer::OnFirstFrame() {
  source = GetComponent<DoubleAudioSource>();
  if (!source) source = &GetEntity().AddComponent<DoubleAudioSource>();
  SetRandomSong();
  if (!playBackgroundMusic) return;
  // An empty playlist has no song to start from; the scene stays silent rather than fail.
  if (songs.empty()) {
    engine::Log::Warning("The music player of '" + GetEntity().name + "' has no songs to play");
    return;
  }
  StartTask(PlaySongsFromList());
}

void MusicPlayer::SetRandomSong() {
  // The upper bound is exclusive: four songs give an index from 0 to 3.
  currentSongIndex = engine::Random::Range(0, static_cast<int>(songs.size()));
  engine::Log::Debug(fmt::format("Starting the playlist at song {}", currentSongIndex));
}

engine::Task MusicPlayer::PlaySongsFromList() {
  while (isPlaying) {
    // The playlist may have changed since the last song.
    if (songs.empty()) co_return;
    // The playlist can have shrunk during the wait, leaving the index past its end.
    if (currentSongIndex < 0 || currentSongIndex >= static_cast<int>(songs.size())) {
      currentSongIndex = 0;
    }
    // Copied, so that the clip is still at hand after the wait even if the playlist changes.
    const engine::AudioClipRef song = songs[currentSongIndex];
    if (source) source->CrossFade(song, maxVolume, transitionTime, 0);
    // Wraps around: with three songs, index 2 is followed by 0.
    currentSongIndex = (currentSongIndex + 1) % static_cast<int>(songs.size());
    // The fade is not taken off the wait: a 30 second song with a 5 second transition starts
    // fading out at 30 seconds and is silent at 35.
    co_await engine::WaitSeconds(song ? song->Length() : 0.f);
  }
  co_await engine::NextFrame();
}

}  // namespace game
