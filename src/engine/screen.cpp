#include "engine/screen.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

namespace {

// One axis of the safe area: its start and length within [0, extent].
void SafeSpan(int extent, int lowInset, int highInset, float& start, float& length) {
  const int size = std::max(extent, 0);
  const int low = std::clamp(lowInset, 0, size);
  const int high = std::clamp(size - std::max(highInset, 0), low, size);
  start = static_cast<float>(low);
  length = static_cast<float>(high - low);
}

}  // namespace

Screen& Screen::Get() {
  return Runtime::Current().Module<Screen>();
}

Rect Screen::SafeArea() const {
  Rect area;
  SafeSpan(width, safeInsets.left, safeInsets.right, area.x, area.width);
  SafeSpan(height, safeInsets.bottom, safeInsets.top, area.y, area.height);
  return area;
}

}  // namespace engine
