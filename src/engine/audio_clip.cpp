#include "engine/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

}  // namespace engine
