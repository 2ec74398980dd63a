/*
 * Works out scale and size from the current screen on each call, and keeps the canvas registered
 * with the widget layer while enabled.
 */
#include "engine/canvas.h"

#include <algorithm>

#include "engine/screen.h"
#include "engine/user_interface.h"

namespace engine {

float Canvas::ScaleFactor() const {
  const Screen& screen = Screen::Get();
  // A 1440 x 2560 screen gives 1440 / 1080 = 1.333, so Size is 1080 x 1920.
  float factor = static_cast<float>(std::min(screen.width, screen.height)) / REFERENCE_HEIGHT;
  return factor > 0 ? factor : 1;
}

Vec2 Canvas::Size() const {
  const Screen& screen = Screen::Get();
  float factor = ScaleFactor();
  return {static_cast<float>(screen.width) / factor, static_cast<float>(screen.height) / factor};
}

void Canvas::OnEnable() {
  UserInterface::Get().Register(*this);
}

void Canvas::OnDisable() {
  UserInterface::Get().Unregister(*this);
}

}  // namespace engine
