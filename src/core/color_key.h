#pragma once

#include <string>

#include "engine/math/color.h"

namespace game {

// One named colour of a ColorScheme.
struct ColorKey {
  std::string key;
  engine::Color color;
};

}  // namespace game
