#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_data.h"
#include "core/setting_save_data.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/runtime.h"
#include "platform/memory_save_store.h"

namespace game {

// A fresh device with the runtime, an empty store and clips made to measure.
class AudioRig : public ::testing::Test {
 protected:
  AudioRig() { SaveData::UseStore(store); }

  // A clip of the given length at a low rate, so long songs stay small.
  static engine::AudioClipRef Clip(const std::string& name, float seconds = 0.2f) {
    constexpr int rate = 100;
    return engine::AudioClip::Create(
        name, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate + 0.5f), 1000));
  }

  // Steps frames of a tenth of a second until about this much real time has passed.
  void Seconds(float seconds, float frame = 0.1f) {
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) runtime.Step(frame);
  }

  // The names of the clips the source was asked to play or play one-shot, in order.
  static std::vector<std::string> PlayedOn(const engine::AudioSource& source) {
    std::vector<std::string> names;
    for (const engine::AudioEvent& event : engine::Audio::Get().History()) {
      if (event.source == source.Id() && event.clip) names.push_back(event.clip->Name());
    }
    return names;
  }

  platform::MemorySaveStore store;
  engine::Runtime runtime;
};

}  // namespace game
