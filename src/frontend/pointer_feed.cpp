/*
 * Merges mouse and touch into the single pointer of engine::Input, with pinches turned into
 * scrolling. holder_ names the device whose press is in progress, and events from others leave the
 * pointer alone. A second finger cancels the first one's press and starts a pinch, which lasts
 * until every recorded finger is gone. Positions rely on the sizes last given to SetSizes.
 */
#include "frontend/pointer_feed.h"

#include <cmath>

namespace frontend {

void PointerFeed::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                           int drawableHeight) {
  // FromWindowPoints divides by these, so an empty window counts as 1.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

engine::Vec2 PointerFeed::FromWindowPoints(float x, float y) const {
  // Window y runs down and the result's runs up. With an 800 x 600 window on a 1600 x 1200
  // drawable, (200, 150) becomes (400, 900).
  return {x / static_cast<float>(windowWidth_) * static_cast<float>(drawableWidth_),
          (1.f - y / static_cast<float>(windowHeight_)) * static_cast<float>(drawableHeight_)};
}

void PointerFeed::MouseDown(float x, float y, engine::Input& input) {
  if (holder_ != Holder::None) return;
  holder_ = Holder::Mouse;
  last_ = FromWindowPoints(x, y);
  input.InjectPointerDown(last_);
}

void PointerFeed::MouseMove(float x, float y, engine::Input& input) {
  // A mouse passing over the window without a press moves no pointer.
  if (holder_ != Holder::Mouse) return;
  last_ = FromWindowPoints(x, y);
  input.InjectPointerMove(last_);
}

void PointerFeed::MouseUp(float x, float y, engine::Input& input) {
  if (holder_ != Holder::Mouse) return;
  holder_ = Holder::None;
  last_ = FromWindowPoints(x, y);
  input.InjectPointerUp(last_);
}

void PointerFeed::FingerDown(int64_t finger, float x, float y, engine::Input& input) {
  if (holder_ == Holder::Mouse) return;  // a finger while the mouse holds changes nothing
  const engine::Vec2 at = FromWindowPoints(x, y);
  // Further fingers are not recorded, so they cannot alter the span.
  if (fingerCount_ < PINCH_FINGERS) fingers_[fingerCount_++] = {finger, at};
  if (fingerCount_ == PINCH_FINGERS && !pinching_) {
    pinching_ = true;
    // The first finger's press becomes the pinch: it clicks nothing and taps nothing.
    if (holder_ == Holder::Finger) {
      holder_ = Holder::None;
      input.InjectPointerCancel();
    }
  }
  if (pinching_) {
    // Measured afresh whenever a finger joins, so the next move scrolls by its own change and not
    // by a jump.
    span_ = PinchSpan();
    return;
  }
  holder_ = Holder::Finger;
  finger_ = finger;
  last_ = at;
  input.InjectPointerDown(last_);
}

void PointerFeed::FingerMove(int64_t finger, float x, float y, engine::Input& input) {
  const engine::Vec2 at = FromWindowPoints(x, y);
  for (int i = 0; i < fingerCount_; ++i) {
    if (fingers_[i].id == finger) fingers_[i].at = at;
  }
  if (pinching_ && fingerCount_ == PINCH_FINGERS) {
    const float span = PinchSpan();
    const float halfScreen =
        std::hypot(static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)) / 2;
    if (span != span_ && halfScreen > 0) {
      // Relative to half the diagonal, so resolution does not matter: on a 600 x 800 drawable that
      // half is 500, and a span grown by 50 scrolls a tenth of the constant.
      input.InjectScroll((span - span_) / halfScreen * PINCH_NOTCHES_PER_HALF_SCREEN);
    }
    span_ = span;
    return;
  }
  if (holder_ != Holder::Finger || finger != finger_) return;
  last_ = at;
  input.InjectPointerMove(last_);
}

void PointerFeed::FingerUp(int64_t finger, float x, float y, engine::Input& input) {
  // Comes before the check, since pinching fingers hold no pointer but must still be forgotten.
  ForgetFinger(finger);
  if (holder_ != Holder::Finger || finger != finger_) return;
  holder_ = Holder::None;
  last_ = FromWindowPoints(x, y);
  input.InjectPointerUp(last_);
}

void PointerFeed::FingerCancel(int64_t finger, engine::Input& input) {
  ForgetFinger(finger);
  if (holder_ != Holder::Finger || finger != finger_) return;
  holder_ = Holder::None;
  input.InjectPointerCancel();
}

// Needs both slots filled; callers make sure of that through fingerCount_.
float PointerFeed::PinchSpan() const {
  const engine::Vec2 apart = fingers_[1].at - fingers_[0].at;
  return std::hypot(apart.x, apart.y);
}

void PointerFeed::ForgetFinger(int64_t finger) {
  for (int i = 0; i < fingerCount_; ++i) {
    if (fingers_[i].id != finger) continue;
    // Closes the gap, so the remaining finger sits in slot 0 and a new one takes the next.
    for (int j = i + 1; j < fingerCount_; ++j) fingers_[j - 1] = fingers_[j];
    --fingerCount_;
    break;
  }
  // Not sooner: a finger left over from a pinch must not start pressing or dragging.
  if (fingerCount_ == 0) pinching_ = false;
}

void PointerFeed::Release(engine::Input& input) {
  // Fingers lifted while the window was away send no events; none is down when it comes back.
  fingerCount_ = 0;
  pinching_ = false;
  if (holder_ == Holder::None) return;
  holder_ = Holder::None;
  // No event supplies a position here, so the press ends where the pointer was last seen.
  input.InjectPointerUp(last_);
}

}  // namespace frontend
