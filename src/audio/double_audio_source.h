#pragma once

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace game {

// Two sources on one entity taking turns, so one song fades out while the next fades in. Ramps
// count game time. A source that goes missing is made again on the next frame.
class DoubleAudioSource : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> _source0;
  engine::Ref<engine::AudioSource> _source1;
  bool cur_is_source0 = true;  // which source carries the current song
  engine::TaskHandle _curSourceFadeRoutine;
  engine::TaskHandle _newSourceFadeRoutine;

  void OnCreate() override;
  void OnFrame() override;

  // After the delay in game seconds, starts the clip on the other source at volume 0 and ramps it
  // to maxVolume while the current one ramps to 0, both over fadingTime. The old clip is not
  // stopped; it only falls silent.
  void CrossFade(engine::AudioClipRef clipToPlay, float maxVolume, float fadingTime,
                 float delay_before_crossFade = 0);
  // The new volume is heard at once: the current song and a song still fading out jump to it, the
  // fade-out goes on from there to 0 in the time it had left, and a fade-in ends there. A source
  // already faded out stays silent.
  void ChangeVolume(float volume);
  // Both sources are there and one of them is sounding.
  bool isPlaying() const;

 private:
  struct Ramp {
    double startTime = 0;
    float from = 0;
    float to = 0;
    float duration = 0;
  };
  void SetUpSources();
  engine::AudioSource* Source(bool source0) const;
  engine::Task CrossFadeTask(engine::AudioClipRef clipToPlay, float maxVolume, float fadingTime,
                             float delay);
  engine::Task fadeSource(bool source0, float endVolume, float duration);
  double Now() const;

  Ramp ramps_[2];  // of _source0 and _source1
};

}  // namespace game
