/*
 * Turns SDL events into calls on the pointer feed and tells the caller whether each one was taken.
 * Mouse and finger positions both go on in window points, fingers being scaled by the stored
 * window size, so SetSizes has to run again whenever the window changes size or touches land in
 * the wrong place.
 */
#include "frontend/sdl_event_feed.h"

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

// The touch test drops the press SDL makes up from a finger, which arrives as a finger event as
// well.
bool LeftButton(const SDL_MouseButtonEvent& button) {
  return button.which != SDL_TOUCH_MOUSEID && button.button == SDL_BUTTON_LEFT;
}

}  // namespace

void SdlEventFeed::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight) {
  windowWidth_ = static_cast<float>(windowWidth);
  windowHeight_ = static_cast<float>(windowHeight);
  pointer_.SetSizes(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

bool SdlEventFeed::Feed(const SDL_Event& event, engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (!LeftButton(event.button)) return false;
      pointer_.MouseDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                         input);
      return true;
    case SDL_MOUSEMOTION:
      // Motion carries no button to test, so the touch copy is dropped here.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      pointer_.MouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                         input);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (!LeftButton(event.button)) return false;
      pointer_.MouseUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                       input);
      return true;
    case SDL_FINGERDOWN:
      // With a window 1280 points wide, a finger at x 0.25 goes on as 320, the same units the
      // mouse uses.
      pointer_.FingerDown(event.tfinger.fingerId, event.tfinger.x * windowWidth_,
                          event.tfinger.y * windowHeight_, input);
      return true;
    case SDL_FINGERMOTION:
      pointer_.FingerMove(event.tfinger.fingerId, event.tfinger.x * windowWidth_,
                          event.tfinger.y * windowHeight_, input);
      return true;
    case SDL_FINGERUP:
      pointer_.FingerUp(event.tfinger.fingerId, event.tfinger.x * windowWidth_,
                        event.tfinger.y * windowHeight_, input);
      return true;
    case SDL_MOUSEWHEEL:
      pointer_.Wheel(event.wheel.preciseY, input);
      return true;
    case SDL_KEYDOWN:
      // A repeat of any key, even one KeyOf doesn't know, counts as taken but passes nothing on.
      if (event.key.repeat) return true;
      if (std::optional<engine::Key> key = KeyOf(event.key)) {
        pointer_.KeyDown(*key, input);
        return true;
      }
      // Keys without a mapping are left to the caller.
      return false;
    default:
      return false;
  }
}

}  // namespace frontend
