#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_output.h"
#include "engine/runtime_module.h"

namespace engine {

class AudioSource;
class Runtime;

// One thing a source was asked to play or stop, as the audio module remembers it.
struct AudioEvent {
  enum class Kind : uint8_t { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  uint64_t source = 0;  // AudioSource::Id()
  AudioClipRef clip;    // none for a stop
  float volume = 0;     // what it sounds at: the source's volume, times the scale of a one-shot
  double time = 0;      // the runtime's real time when it was asked
  uint64_t frame = 0;
};

// Advances the clocks of every sounding source at the start of each frame, by the frame's real
// duration, tells the audio output what sources do, and keeps the latest of it for tests to ask.
// Only sounding voices are visited, and nothing is allocated once the voice lists have grown.
class Audio : public RuntimeModule {
 public:
  // How many of the latest events History keeps.
  static constexpr size_t HISTORY_SIZE = 256;

  explicit Audio(Runtime& runtime);
  ~Audio() override;
  static Audio& Get();

  // None: silent again.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& Output() { return output_ ? *output_ : silent_; }

  // The latest events, oldest first.
  std::vector<AudioEvent> History() const;
  void ClearHistory();
  // Own voices and one-shots sounding now.
  int SoundingVoiceCount() const;

  void OnFrameStage(FrameStage stage) override;

 private:
  friend class AudioSource;
  uint64_t NextSourceId() { return ++lastSourceId_; }
  void Play(AudioSource& source);
  void PlayOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale);
  void Stop(AudioSource& source);
  void Record(AudioEvent::Kind kind, const AudioSource& source, const AudioClipRef& clip,
              float volume);
  void Advance(double seconds);

  struct OneShotVoice {
    AudioSource* source;  // raw: a source ends its one-shots before it goes
    AudioClipRef clip;
    double remaining;
  };

  Runtime& runtime_;
  AudioOutput silent_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<AudioSource*> voices_;  // raw: sources whose own voice sounds; they leave first
  std::vector<OneShotVoice> oneShots_;
  std::vector<AudioEvent> history_;  // a ring of HISTORY_SIZE
  size_t historyNext_ = 0;
  size_t historyCount_ = 0;
  uint64_t lastSourceId_ = 0;
};

}  // namespace engine
