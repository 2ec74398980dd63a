#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

// Compares ASCII letters without regard to case, as content keys and names are compared.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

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
