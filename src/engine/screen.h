#pragma once

#include "engine/math/rect.h"
#include "engine/runtime_module.h"

namespace engine {

class Runtime;

// How far notches, rounded corners and system bars reach into each edge of the screen, in pixels.
struct SafeInsets {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// The size of the window or phone screen in pixels, and the part of it nothing covers; the front
// end keeps both current. Insets, not a rectangle, so the safe area follows a resized window.
class Screen : public RuntimeModule {
 public:
  explicit Screen(Runtime&) {}
  static Screen& Get();

  int width = 1280;
  int height = 720;
  SafeInsets safeInsets;

  float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.f; }
  // In pixels from the lower left, as the pointer reports them: the whole screen less the insets.
  // Insets that meet or cross leave an empty rectangle where they meet, never a negative size.
  Rect SafeArea() const;
};

}  // namespace engine
