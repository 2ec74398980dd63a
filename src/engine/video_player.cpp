/*
 * Advances a clip's clock by real frame time and keeps the index of the latest step due.
 * CatchUpSteps only moves that index forward, so Rewind and looping set it back to -1 when the
 * clock returns.
 */
#include "engine/video_player.h"

#include <cmath>

#include "engine/runtime.h"

namespace engine {

void VideoPlayer::SetClip(const VideoClip* clip) {
  clip_ = clip;
  Rewind();
}

void VideoPlayer::Play() {
  if (clip_ && clip_->length > 0 && time_ >= clip_->length) Rewind();
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  Rewind();
}

const VideoClip::Step* VideoPlayer::CurrentStep() const {
  if (!clip_ || stepIndex_ < 0) return nullptr;
  return &clip_->steps[static_cast<size_t>(stepIndex_)];
}

void VideoPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::OnFrame() {
  if (!playing_ || !clip_) return;
  const double length = clip_->length;
  time_ += GetRuntime().time.unscaledDeltaTime;
  if (length <= 0) {
    // Nothing to play through: the clip shows its first steps and stays there.
    time_ = 0;
  } else if (time_ >= length) {
    if (isLooping) {
      // The overshoot is kept: in a 10 second clip, 10.3 becomes 0.3, so loops don't drift.
      time_ = std::fmod(time_, length);
      stepIndex_ = -1;
    } else {
      time_ = length;
      playing_ = false;
    }
  }
  CatchUpSteps();
}

void VideoPlayer::Rewind() {
  time_ = 0;
  stepIndex_ = -1;
  CatchUpSteps();
}

void VideoPlayer::CatchUpSteps() {
  if (!clip_) return;
  const auto& steps = clip_->steps;
  // Steps must be in time order; a long frame may pass several at once, and the last one due wins.
  while (stepIndex_ + 1 < static_cast<int>(steps.size()) &&
         steps[static_cast<size_t>(stepIndex_ + 1)].time <= time_) {
    ++stepIndex_;
  }
}

}  // namespace engine
