#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A label drawn in its widget's rectangle; the font size is in canvas units. A raycast target takes
// presses at its rectangle, so a label on a button passes its presses to the button.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 36;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  bool raycastTarget = true;
};

}  // namespace engine
