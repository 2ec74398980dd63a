#pragma once

#include <memory>

#include "engine/material.h"
#include "engine/runtime_module.h"

namespace engine {

class Runtime;

// What the scene is drawn against: the sky, and the light that fills the shadows.
class RenderSettings : public RuntimeModule {
 public:
  explicit RenderSettings(Runtime&) {}
  static RenderSettings& Get();

  std::shared_ptr<Material> skybox;  // none: the front end clears to a neutral grey
  Color ambientLight{0.4f, 0.4f, 0.45f, 1};
};

}  // namespace engine
