#pragma once

#include "engine/component.h"
#include "engine/video_clip.h"

namespace engine {

// Plays one video clip: while playing, its clock runs in real time (a paused game still shows a
// tutorial) and starts over at the clip's end when looping. The front end draws the step that is
// due; headless, the clock is all there is.
class VideoPlayer : public Component {
 public:
  bool playOnEnable = true;
  bool isLooping = true;

  const VideoClip* Clip() const { return clip_; }
  // From the start of the new clip, playing if the player was.
  void SetClip(const VideoClip* clip);
  // Goes on from where the clock stands; from the start once a clip that does not loop is over.
  // Without a clip, the player starts as soon as it is given one.
  void Play();
  // Stops and winds back to the start.
  void Stop();
  bool IsPlaying() const { return playing_ && clip_; }
  // Seconds into the clip.
  double Time() const { return time_; }
  // The latest step at or before the clock, or none before the first step or without a clip.
  const VideoClip::Step* CurrentStep() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Rewind();
  void CatchUpSteps();

  const VideoClip* clip_ = nullptr;  // content-owned; outlives every scene
  bool playing_ = false;
  double time_ = 0;
  int stepIndex_ = -1;
};

}  // namespace engine
