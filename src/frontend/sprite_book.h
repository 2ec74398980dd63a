#pragma once

#include <string_view>
#include <vector>

#include "frontend/sprite_canvas.h"

namespace frontend {

// What every sprite id of the content looks like, painted from shapes: pickups round and smooth,
// obstacles angular or spiky, so that the two never read alike even without their colours.
class SpriteBook {
 public:
  static bool Has(std::string_view name);
  static const std::vector<std::string_view>& Names();
  // Paints the sprite into the canvas; an unknown name paints nothing.
  static void Paint(std::string_view name, SpriteCanvas& canvas);
};

}  // namespace frontend
