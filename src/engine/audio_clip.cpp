/*
 * Holds samples given up front or made by a renderer on first request; both constructors fix the
 * length at once, so asking for it never renders.
 */
#include "engine/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, Renderer render)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      render_(std::move(render)),
      length_(static_cast<float>(static_cast<double>(sampleCount) / sampleRate_)) {}

const std::vector<int16_t>& AudioClip::Samples() const {
  // Threads that ask at the same moment wait here for a single render, so the reference returned
  // is to a finished vector.
  std::call_once(rendered_, [this] {
    if (!render_) return;
    samples_ = render_();
    render_ = nullptr;
  });
  return samples_;
}

}  // namespace engine
