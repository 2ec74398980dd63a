#pragma once

#include <cstdint>

#include "engine/input.h"
#include "engine/math/vector.h"

namespace frontend {

// Turns a window's mouse, touch, wheel and key happenings into the runtime's input, whatever
// system reports them. Mouse and touch are one pointer: the first finger down, or the left
// button, holds it until it lets go, and nothing else presses meanwhile. Two fingers pinch instead:
// the pointer is cancelled when the second lands, so a pinch is never also a drag or a tap, and
// their spreading and closing scroll as the wheel does. A touch the system takes back is cancelled
// too, never released as a tap. Positions come in window points from the top left and become
// drawable pixels from the bottom left, as the runtime measures the screen.
class PointerFeed {
 public:
  // Wheel notches for fingers spreading by half the screen's diagonal.
  static constexpr float PINCH_NOTCHES_PER_HALF_SCREEN = 5;

  // The window's size in points and its drawable's in pixels; they differ on high-DPI screens.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // The left button only; the caller leaves the others out.
  void MouseDown(float x, float y, engine::Input& input);
  void MouseMove(float x, float y, engine::Input& input);
  void MouseUp(float x, float y, engine::Input& input);
  void FingerDown(int64_t finger, float x, float y, engine::Input& input);
  void FingerMove(int64_t finger, float x, float y, engine::Input& input);
  void FingerUp(int64_t finger, float x, float y, engine::Input& input);
  // The system took the touch back (a browser's touchcancel): it taps and clicks nothing.
  void FingerCancel(int64_t finger, engine::Input& input);
  // Notches pushed away from the player are positive.
  void Wheel(float notches, engine::Input& input) { input.InjectScroll(notches); }
  void KeyDown(engine::Key key, engine::Input& input) { input.InjectKey(key); }

  // Lets go of a held pointer, as when the window loses focus mid-press.
  void Release(engine::Input& input);
  bool Held() const { return holder_ != Holder::None; }

 private:
  enum class Holder { None, Mouse, Finger };
  engine::Vec2 FromWindowPoints(float x, float y) const;
  float PinchSpan() const;
  void ForgetFinger(int64_t finger);

  // The fingers of a pinch, the pointer's first; a third finger plays no part.
  struct Finger {
    int64_t id;
    engine::Vec2 at;  // drawable pixels
  };
  static constexpr int PINCH_FINGERS = 2;

  int windowWidth_ = 1280, windowHeight_ = 720;
  int drawableWidth_ = 1280, drawableHeight_ = 720;
  Holder holder_ = Holder::None;
  int64_t finger_ = 0;
  engine::Vec2 last_;
  Finger fingers_[PINCH_FINGERS] = {};
  int fingerCount_ = 0;
  // From a second finger landing until every finger is up, fingers do not hold the pointer.
  bool pinching_ = false;
  float span_ = 0;  // drawable pixels between the two fingers at the last scroll
};

}  // namespace frontend
