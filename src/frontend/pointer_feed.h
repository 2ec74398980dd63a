#pragma once

#include <SDL.h>

#include "engine/math/vector.h"

namespace engine {
class Input;
}

namespace frontend {

// Turns SDL's mouse, touch, wheel and key events into the runtime's input. Mouse and touch are one
// pointer: the first finger down, or the left button, holds it until it lets go, and SDL's mouse
// copies of touches are dropped so a tap never presses twice. Two fingers pinch instead: the
// pointer lets go when the second lands, so a pinch is never also a drag or a tap, and their
// spreading and closing scroll as the wheel does. Positions become drawable pixels from the
// bottom left, as the runtime measures the screen.
class PointerFeed {
 public:
  // Wheel notches for fingers spreading by half the screen's diagonal.
  static constexpr float PINCH_NOTCHES_PER_HALF_SCREEN = 5;

  // The window's size in points and its drawable's in pixels; they differ on high-DPI screens.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Passes the event on when it is input; false when it was none of the pointer's or keys'.
  bool Feed(const SDL_Event& event, engine::Input& input);
  // Lets go of a held pointer, as when the window loses focus mid-press.
  void Release(engine::Input& input);
  bool Held() const { return holder_ != Holder::None; }

 private:
  enum class Holder { None, Mouse, Finger };
  engine::Vec2 FromWindowPoints(float x, float y) const;
  engine::Vec2 FromFraction(float x, float y) const;
  float PinchSpan() const;
  void ForgetFinger(SDL_FingerID finger);

  // The fingers of a pinch, the pointer's first; a third finger plays no part.
  struct Finger {
    SDL_FingerID id;
    engine::Vec2 at;  // drawable pixels
  };
  static constexpr int PINCH_FINGERS = 2;

  int windowWidth_ = 1280, windowHeight_ = 720;
  int drawableWidth_ = 1280, drawableHeight_ = 720;
  Holder holder_ = Holder::None;
  SDL_FingerID finger_ = 0;
  engine::Vec2 last_;
  Finger fingers_[PINCH_FINGERS] = {};
  int fingerCount_ = 0;
  // From a second finger landing until every finger is up, fingers do not hold the pointer.
  bool pinching_ = false;
  float span_ = 0;  // drawable pixels between the two fingers at the last scroll
};

}  // namespace frontend
