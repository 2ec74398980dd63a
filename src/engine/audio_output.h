#pragma once

#include <cstdint>

#include "engine/audio_clip.h"

namespace engine {

// Where the audio module sends what the sources do, so a device can play it; sources are named by
// their Id(). Headless the default output does nothing. Calls come on the main thread, in order.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The source's own voice starts the clip from its beginning, replacing what that voice played.
  virtual void Started(uint64_t /*source*/, const AudioClipRef& /*clip*/, float /*volume*/,
                       bool /*loop*/) {}
  // Everything the source plays stops: a Stop, or the source was disabled or destroyed.
  virtual void Stopped(uint64_t /*source*/) {}
  // The source's volume changed; its own voice and its sounding one-shots follow it.
  virtual void VolumeChanged(uint64_t /*source*/, float /*volume*/) {}
  // A one-shot on the source at the source's volume times volumeScale. It overlaps whatever else
  // the source plays and ends by itself.
  virtual void OneShot(uint64_t /*source*/, const AudioClipRef& /*clip*/, float /*volume*/,
                       float /*volumeScale*/) {}
};

}  // namespace engine
