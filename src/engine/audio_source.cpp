/*
 * Checks what a source is asked to do and hands it to the audio module, which keeps the voices.
 * Starting a sound needs a clip and a live source; Stop goes through unconditionally, and
 * disabling relies on that.
 */
#include "engine/audio_source.h"

#include <fmt/format.h>

#include "engine/audio.h"
#include "engine/entity.h"
#include "engine/log.h"

namespace engine {

AudioSource::AudioSource() : id_(Audio::Get().NextSourceId()) {}

void AudioSource::SetVolume(float volume) {
  // Negated so that NaN, which fails every comparison, becomes 0 too.
  if (!(volume >= 0)) volume = 0;
  if (volume > 1) volume = 1;
  // Compared after clamping: going from 1 to 3 tells the output nothing.
  if (volume == volume_) return;
  volume_ = volume;
  Audio::Get().Output().VolumeChanged(id_, volume_);
}

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(
      fmt::format("{} on the disabled audio source of '{}' plays nothing", what, GetEntity().name));
  return false;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  Audio::Get().Play(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  Audio::Get().PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
  Audio::Get().Stop(*this);
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
