#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

// How a style colours the final picture.
struct PostProcessProfile {
  std::string id;
  Color tint = Color::White();
  float saturation = 1;  // 0 grey, 1 as drawn
  float vignette = 0;    // 0 none, 1 dark corners
};

// Applies a profile to everything the camera sees. The slow-motion power-up animates the
// chromatic aberration on top of whatever profile is set.
class PostProcessVolume : public Component {
 public:
  std::shared_ptr<const PostProcessProfile> profile;
  float chromaticAberrationIntensity = 0;  // 0 to 1
};

}  // namespace engine
