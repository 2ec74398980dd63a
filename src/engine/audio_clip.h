#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as mono 16-bit samples at a sample rate, made once and shared by everything that plays
// it; it never changes, so the front end may keep what it converts from it.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate,
                                                 std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
  }

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& Samples() const { return samples_; }
  // Seconds, as the samples make it.
  float Length() const { return length_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  float length_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
