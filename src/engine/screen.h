#pragma once

#include "engine/runtime_module.h"

namespace engine {

class Runtime;

// The size of the window or phone screen in pixels; the front end keeps it current.
class Screen : public RuntimeModule {
 public:
  explicit Screen(Runtime&) {}
  static Screen& Get();

  int width = 1280;
  int height = 720;
  float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.f; }
};

}  // namespace engine
