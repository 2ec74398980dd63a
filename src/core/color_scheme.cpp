/*
 * Flattens a scheme's named and custom colours into one list when the asset is enabled, and
 * answers lookups by scanning it.
 */
#include "core/color_scheme.h"

#include <array>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/strings.h"

namespace game {

void ColorScheme::OnEnable() {
  // Emptied first, so enabling again does not double the entries.
  colors.clear();
  const std::array<std::pair<const char*, engine::Color>, 5> named = {{
      {"primary", Primary},
      {"secondary", Secondary},
      {"third", Third},
      {"fourth", Fourth},
      {"fifth", Fifth},
  }};
  for (const auto& [key, color] : named) {
    if (!(color == engine::Color::Clear())) colors.push_back({key, color});
  }
  colors.insert(colors.end(), customColors.begin(), customColors.end());
}

engine::Color ColorScheme::GetColor(std::string_view key) const {
  // Named colours come first, so a custom "Primary" is reached only while Primary is clear.
  for (const ColorKey& entry : colors) {
    if (engine::EqualsIgnoringCase(entry.key, key)) return entry.color;
  }
  engine::Log::Warning("No color found for key " + std::string(key));
  return MISSING_COLOR;
}

}  // namespace game
