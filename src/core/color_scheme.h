#pragma once

#include <string_view>
#include <vector>

#include "core/color_key.h"
#include "engine/math/color.h"

namespace game {

// A palette data asset: five named colours and any number of custom ones, from which buttons and
// icons take their colours by key. The content loader calls OnEnable when it loads the asset.
class ColorScheme {
 public:
  // What GetColor gives for a key the scheme does not hold: loud enough to be seen on screen.
  static constexpr engine::Color MISSING_COLOR = {1, 0, 1, 1};

  // Rebuilds `colors`: the named colours that are not (approximately) transparent black, keyed
  // "primary" to "fifth", then every custom colour in order.
  void OnEnable();

  // The colour of the first entry of `colors` whose key equals `key` ignoring case. A key not found
  // gives MISSING_COLOR (opaque magenta) and logs a warning naming the key.
  engine::Color GetColor(std::string_view key) const;

  engine::Color Primary, Secondary, Third, Fourth, Fifth;
  std::vector<ColorKey> customColors;
  std::vector<ColorKey> colors;
};

}  // namespace game
