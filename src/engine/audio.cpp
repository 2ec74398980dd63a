/*
 * Tracks which sources are sounding, moves them forward each frame and forwards starts and stops
 * to the output. A source has at most one main voice, plus overlapping one-shots counted in its
 * own oneShots_. Both lists hold plain pointers, so a source must be stopped before it is
 * destroyed. Starts and stops are also kept in a ring of recent events.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_source.h"
#include "engine/runtime.h"

namespace engine {

Audio::Audio(Runtime& runtime) : runtime_(runtime) {
  history_.resize(HISTORY_SIZE);
  voices_.reserve(16);
  oneShots_.reserve(32);
}

Audio::~Audio() = default;

Audio& Audio::Get() {
  return Runtime::Current().Module<Audio>();
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
  output_ = std::move(output);
}

std::vector<AudioEvent> Audio::History() const {
  std::vector<AudioEvent> events;
  events.reserve(historyCount_);
  // The oldest event sits historyCount_ slots behind the next write; adding HISTORY_SIZE first
  // keeps the unsigned subtraction from wrapping. With a size of 4, next 1 and count 4, reading
  // starts at (1 + 4 - 4) % 4 = 1.
  const size_t first = (historyNext_ + HISTORY_SIZE - historyCount_) % HISTORY_SIZE;
  for (size_t i = 0; i < historyCount_; ++i) events.push_back(history_[(first + i) % HISTORY_SIZE]);
  return events;
}

void Audio::ClearHistory() {
  // Clearing the slots also lets go of the clips they refer to, which resetting the counters alone
  // would not.
  for (AudioEvent& event : history_) event = {};
  historyNext_ = historyCount_ = 0;
}

int Audio::SoundingVoiceCount() const {
  return static_cast<int>(voices_.size() + oneShots_.size());
}

void Audio::Record(AudioEvent::Kind kind, const AudioSource& source, const AudioClipRef& clip,
                   float volume) {
  history_[historyNext_] = {
      kind, source.Id(), clip, volume, runtime_.time.unscaledTime, runtime_.time.frameCount};
  historyNext_ = (historyNext_ + 1) % HISTORY_SIZE;
  historyCount_ = std::min(historyCount_ + 1, HISTORY_SIZE);
}

void Audio::Play(AudioSource& source) {
  // Replaying a sounding source restarts it in place; a second entry would advance its position
  // twice a frame.
  if (!source.voicePlaying_) voices_.push_back(&source);
  source.voicePlaying_ = true;
  // Kept apart from clip, so assigning another clip during play does not change the length Advance
  // measures against.
  source.playing_ = source.clip;
  source.position_ = 0;
  Record(AudioEvent::Kind::Play, source, source.clip, source.volume_);
  Output().Started(source.Id(), source.clip, source.volume_, source.loop);
}

void Audio::PlayOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale) {
  // The clip must not be null, as its length is read here to set the time remaining.
  oneShots_.push_back({&source, clip, clip->Length()});
  ++source.oneShots_;
  // History keeps the product, so volume 0.5 at scale 0.5 is recorded as 0.25, while the output
  // receives both factors.
  Record(AudioEvent::Kind::OneShot, source, clip, source.volume_ * volumeScale);
  Output().OneShot(source.Id(), clip, source.volume_, volumeScale);
}

void Audio::Stop(AudioSource& source) {
  if (!source.IsPlaying()) return;
  if (source.voicePlaying_) std::erase(voices_, &source);
  // One-shots go too, and the source's count is zeroed below to match the emptied list.
  std::erase_if(oneShots_, [&](const OneShotVoice& v) { return v.source == &source; });
  source.voicePlaying_ = false;
  source.playing_.reset();
  source.position_ = 0;
  source.oneShots_ = 0;
  Record(AudioEvent::Kind::Stop, source, nullptr, source.volume_);
  Output().Stopped(source.Id());
}

void Audio::OnFrameStage(FrameStage stage) {
  // Unscaled time keeps voices moving when game time is slowed or stopped.
  if (stage == FrameStage::Input) Advance(runtime_.time.unscaledDeltaTime);
}

void Audio::Advance(double seconds) {
  // A voice that reaches its end falls silent by itself; the device knows without being told.
  std::erase_if(voices_, [seconds](AudioSource* source) {
    const double length = source->playing_->Length();
    source->position_ += seconds;
    if (source->position_ < length) return false;
    if (source->loop && length > 0) {
      // Keeps the overshoot so loops stay in time: 2.2 seconds into a 2 second clip becomes 0.2. A
      // zero length never gets here, as fmod would give NaN.
      source->position_ = std::fmod(source->position_, length);
      return false;
    }
    source->voicePlaying_ = false;
    source->playing_.reset();
    source->position_ = 0;
    return true;
  });
  std::erase_if(oneShots_, [seconds](OneShotVoice& voice) {
    voice.remaining -= seconds;
    if (voice.remaining > 0) return false;
    --voice.source->oneShots_;
    return true;
  });
}

}  // namespace engine
