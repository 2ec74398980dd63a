#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio_output.h"

namespace frontend {

// Plays what the runtime's audio sources do through SDL2_mixer: each source's own voice and its
// one-shots on mixer channels, at the sources' volumes. Clips are converted to the device's format
// once and kept: the clips it is given to prepare on a thread of its own, any other when it first
// plays. Open returns none when no audio device opens, and says so in the log once.
class MixerOutput : public engine::AudioOutput {
 public:
  static constexpr int CHANNELS = 32;

  static std::unique_ptr<MixerOutput> Open();
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void Started(uint64_t source, const engine::AudioClipRef& clip, float volume, bool loop) override;
  void Stopped(uint64_t source) override;
  void VolumeChanged(uint64_t source, float volume) override;
  void OneShot(uint64_t source, const engine::AudioClipRef& clip, float volume,
               float volumeScale) override;

  // Renders the clips and converts them to the device's format beside the frame loop, since
  // converting a music loop takes a few frames' time. A clip played before its turn is converted
  // then, once, wherever that happens first.
  void Prepare(const std::vector<engine::AudioClipRef>& clips);
  // Until every clip given to Prepare is ready, for tests.
  void WaitPrepared();
  // Clips converted when they first played rather than beforehand, for tests.
  size_t ConvertedOnPlay() const { return convertedOnPlay_; }

  // The channels sounding now for the source (its own voice and one-shots), for tests.
  int SoundingChannels(uint64_t source) const;
  // Mixer volume (0 to 128) of the source's own voice, or -1 when it has none sounding.
  int OwnVoiceVolume(uint64_t source) const;

 private:
  MixerOutput(int frequency, Uint16 format, int channels);
  Mix_Chunk* ChunkOf(const engine::AudioClipRef& clip);
  int Play(Mix_Chunk* chunk, bool loop, uint64_t source, bool own, float volumeScale, float volume);

  // Who each mixer channel last played for. A channel that finished may be taken by another
  // sound, but only through Play, which writes its new owner here, so this is always the truth.
  struct Owner {
    uint64_t source = 0;
    bool own = false;
    float volumeScale = 1;
  };
  struct Converted {
    engine::AudioClipRef clip;  // kept, so the key below cannot be reused by another clip
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  // One clip's conversion, done once by whichever thread comes to it first.
  struct Conversion {
    engine::AudioClipRef clip;
    std::once_flag done;
    std::vector<uint8_t> bytes;
    std::string failure;
  };
  void Convert(Conversion& conversion) const;

  int frequency_;
  Uint16 format_;
  int channels_;
  Owner owners_[CHANNELS];
  std::unordered_map<const engine::AudioClip*, Converted> converted_;  // looked up, never walked
  // Filled only while no preparing thread runs; that thread touches only the conversions.
  std::unordered_map<const engine::AudioClip*, std::unique_ptr<Conversion>> prepared_;
  size_t convertedOnPlay_ = 0;
  std::jthread preparing_;
};

}  // namespace frontend
