#pragma once

#include <SDL.h>

#include "frontend/pointer_feed.h"

namespace engine {
class Input;
}

namespace frontend {

// Reads SDL's mouse, touch, wheel and key events into a pointer feed. SDL copies each touch as a
// mouse event too; the copies are dropped so a tap never presses twice. Key repeats are not
// presses.
class SdlEventFeed {
 public:
  // The window's size in points and its drawable's in pixels; they differ on high-DPI screens.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Passes the event on when it is input; false when it was none of the pointer's or keys'.
  bool Feed(const SDL_Event& event, engine::Input& input);
  // Lets go of a held pointer, as when the window loses focus mid-press.
  void Release(engine::Input& input) { pointer_.Release(input); }
  bool Held() const { return pointer_.Held(); }

 private:
  PointerFeed pointer_;
  // SDL gives fingers as fractions of the window.
  float windowWidth_ = 1280, windowHeight_ = 720;
};

}  // namespace frontend
