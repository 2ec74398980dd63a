#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound as mono 16-bit samples at a sample rate, made once and shared by everything that plays
// it; it never changes, so the front end may keep what it converts from it. A clip may be made
// from a renderer instead, called the first time its samples are asked for: a game that is never
// heard never renders it, and its length is known before.
class AudioClip {
 public:
  using Renderer = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // render must give exactly sampleCount samples.
  AudioClip(std::string name, int sampleRate, size_t sampleCount, Renderer render);

  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate,
                                                 std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
  }
  static std::shared_ptr<const AudioClip> CreateRendered(std::string name, int sampleRate,
                                                         size_t sampleCount, Renderer render) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, sampleCount,
                                             std::move(render));
  }

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  // Renders a clip made from a renderer, once, on whichever thread asks first.
  const std::vector<int16_t>& Samples() const;
  // Seconds, as the samples make it.
  float Length() const { return length_; }

 private:
  std::string name_;
  int sampleRate_;
  mutable std::vector<int16_t> samples_;
  mutable Renderer render_;
  mutable std::once_flag rendered_;
  float length_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
