#include "frontend/pointer_feed.h"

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
    case SDL_FINGERDOWN:
      if (holder_ != Holder::None) return true;  // a second finger is not a second pointer
      holder_ = Holder::Finger;
      finger_ = event.tfinger.fingerId;
      last_ = FromFraction(event.tfinger.x, event.tfinger.y);
      input.InjectPointerDown(last_);
      return true;
    case SDL_FINGERMOTION:
      if (holder_ != Holder::Finger || event.tfinger.fingerId != finger_) return true;
      last_ = FromFraction(event.tfinger.x, event.tfinger.y);
      input.InjectPointerMove(last_);
      return true;
    case SDL_FINGERUP:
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

void PointerFeed::Release(engine::Input& input) {
  if (holder_ == Holder::None) return;
  holder_ = Holder::None;
  input.InjectPointerUp(last_);
}

}  // namespace frontend
