#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/audio_output.h"

namespace content {

// Stands where the device would, counting what every source starts and plays one-shot by the
// clip's name, however long the game runs.
class ClipCounter : public engine::AudioOutput {
 public:
  // Installs a counter as the runtime's audio output; the counts outlive it.
  static std::shared_ptr<std::map<std::string, int>> Install() {
    auto counts = std::make_shared<std::map<std::string, int>>();
    engine::Audio::Get().SetOutput(std::make_unique<ClipCounter>(counts));
    return counts;
  }
  explicit ClipCounter(std::shared_ptr<std::map<std::string, int>> counts)
      : counts_(std::move(counts)) {}
  void Started(uint64_t, const engine::AudioClipRef& clip, float, bool) override {
    ++(*counts_)[clip->Name()];
  }
  void OneShot(uint64_t, const engine::AudioClipRef& clip, float, float) override {
    ++(*counts_)[clip->Name()];
  }

 private:
  std::shared_ptr<std::map<std::string, int>> counts_;
};

}  // namespace content
