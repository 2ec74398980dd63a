#pragma once

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Collider;
}

namespace game {

// A stand-alone trigger that plays its coin clip on its own source when the player runs into it.
class SoundFXPlayer : public engine::Component {
 public:
  engine::AudioClipRef coin;  // designer-set

  void OnFirstFrame() override;
  void OnContactEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
