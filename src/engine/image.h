#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

// How a partly filled image shows its fill: from the left edge, from the bottom edge, or clockwise
// round its centre starting at the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture filling its widget's rectangle. Sprites are the ids of pictures the front end draws
// from shapes ("" draws a plain quad of the colour). A raycast target takes presses at its
// rectangle.
class Image : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  float fillAmount = 1;  // 0 to 1
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;
};

}  // namespace engine
