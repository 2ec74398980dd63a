#pragma once

#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace engine {

// Plays clips at its entity: one voice of its own for Play, and any number of overlapping
// one-shots. Clocks run on real time, as a device plays, whatever the time scale. A source that is
// switched off stops everything it plays.
class AudioSource : public Component {
 public:
  AudioSource();

  AudioClipRef clip;  // what Play plays
  bool loop = false;

  float Volume() const { return volume_; }
  // Clamped to 0..1; a value that is not a number counts as 0.
  void SetVolume(float volume);

  // Starts clip from its beginning on the source's own voice; nothing without a clip.
  void Play();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  // Stops the own voice and the one-shots.
  void Stop();
  // The own voice or a one-shot is sounding.
  bool IsPlaying() const { return voicePlaying_ || oneShots_ > 0; }
  // Seconds into the clip the own voice plays; 0 while it is silent.
  float PlaybackTime() const { return voicePlaying_ ? static_cast<float>(position_) : 0.f; }
  // The clip the own voice plays, or none.
  const AudioClipRef& PlayingClip() const { return playing_; }
  // Names this source to the audio output; unique within a runtime.
  uint64_t Id() const { return id_; }

  void OnDisable() override;

 private:
  friend class Audio;
  bool CanPlay(const char* what) const;

  AudioClipRef playing_;
  double position_ = 0;
  float volume_ = 1;
  bool voicePlaying_ = false;
  int oneShots_ = 0;
  uint64_t id_ = 0;
};

}  // namespace engine
