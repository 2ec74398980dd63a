#include "frontend/pointer_feed.h"

#include <cmath>
#include <optional>

#include "engine/input.h"

namespace frontend {
namespace {

std::optional<engine::Key> KeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_UP:
      return engine::Key::Up;
    case SDLK_DOWN:
      return engine::Key::Down;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button asks what Escape asks
      return engine::Key::Escape;
    case SDLK_SPACE:
      return engine::Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    default:
      return std::nullopt;
  }
}

}  // namespace

void PointerFeed::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                           int drawableHeight) {
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

engine::Vec2 PointerFeed::FromWindowPoints(float x, float y) const {
  return FromFraction(x / static_cast<float>(windowWidth_), y / static_cast<float>(windowHeight_));
}

engine::Vec2 PointerFeed::FromFraction(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.f - y) * static_cast<float>(drawableHeight_)};
}

bool PointerFeed::Feed(const SDL_Event& event, engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      if (holder_ != Holder::None) return true;
      holder_ = Holder::Mouse;
      last_ =
          FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      input.InjectPointerDown(last_);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || holder_ != Holder::Mouse) return false;
      last_ =
          FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      input.InjectPointerMove(last_);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          holder_ != Holder::Mouse) {
        return false;
      }
      holder_ = Holder::None;
      last_ =
          FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      input.InjectPointerUp(last_);
      return true;
    case SDL_FINGERDOWN: {
      if (holder_ == Holder::Mouse) return true;  // a finger while the mouse holds changes nothing
      const engine::Vec2 at = FromFraction(event.tfinger.x, event.tfinger.y);
      if (fingerCount_ < PINCH_FINGERS) fingers_[fingerCount_++] = {event.tfinger.fingerId, at};
      if (fingerCount_ == PINCH_FINGERS && !pinching_) {
        pinching_ = true;
        // The first finger's press becomes the pinch: it clicks nothing and taps nothing.
        if (holder_ == Holder::Finger) {
          holder_ = Holder::None;
          input.InjectPointerCancel();
        }
      }
      if (pinching_) {
        span_ = PinchSpan();
        return true;
      }
      holder_ = Holder::Finger;
      finger_ = event.tfinger.fingerId;
      last_ = at;
      input.InjectPointerDown(last_);
      return true;
    }
    case SDL_FINGERMOTION: {
      const engine::Vec2 at = FromFraction(event.tfinger.x, event.tfinger.y);
      for (int i = 0; i < fingerCount_; ++i) {
        if (fingers_[i].id == event.tfinger.fingerId) fingers_[i].at = at;
      }
      if (pinching_ && fingerCount_ == PINCH_FINGERS) {
        const float span = PinchSpan();
        const float halfScreen =
            std::hypot(static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)) / 2;
        if (span != span_ && halfScreen > 0) {
          input.InjectScroll((span - span_) / halfScreen * PINCH_NOTCHES_PER_HALF_SCREEN);
        }
        span_ = span;
        return true;
      }
      if (holder_ != Holder::Finger || event.tfinger.fingerId != finger_) return true;
      last_ = at;
      input.InjectPointerMove(last_);
      return true;
    }
    case SDL_FINGERUP:
      ForgetFinger(event.tfinger.fingerId);
      if (holder_ != Holder::Finger || event.tfinger.fingerId != finger_) return true;
      holder_ = Holder::None;
      last_ = FromFraction(event.tfinger.x, event.tfinger.y);
      input.InjectPointerUp(last_);
      return true;
    case SDL_MOUSEWHEEL:
      input.InjectScroll(event.wheel.preciseY);
      return true;
    case SDL_KEYDOWN:
      if (event.key.repeat) return true;
      if (std::optional<engine::Key> key = KeyOf(event.key)) {
        input.InjectKey(*key);
        return true;
      }
      return false;
    default:
      return false;
  }
}

float PointerFeed::PinchSpan() const {
  const engine::Vec2 apart = fingers_[1].at - fingers_[0].at;
  return std::hypot(apart.x, apart.y);
}

void PointerFeed::ForgetFinger(SDL_FingerID finger) {
  for (int i = 0; i < fingerCount_; ++i) {
    if (fingers_[i].id != finger) continue;
    for (int j = i + 1; j < fingerCount_; ++j) fingers_[j - 1] = fingers_[j];
    --fingerCount_;
    break;
  }
  if (fingerCount_ == 0) pinching_ = false;
}

void PointerFeed::Release(engine::Input& input) {
  // Fingers lifted while the window was away send no events; none is down when it comes back.
  fingerCount_ = 0;
  pinching_ = false;
  if (holder_ == Holder::None) return;
  holder_ = Holder::None;
  input.InjectPointerUp(last_);
}

}  // namespace frontend
