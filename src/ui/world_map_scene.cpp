/*
 * Tries an exact, case-sensitive name first, then a case-blind search: "WorldMap" passes through
 * the second, while "islandlevel" fails both.
 */
#include "ui/world_map_scene.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

bool IsWorldMapScene(std::string_view name) {
  if (name == "IslandLevel") return true;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("world") != std::string::npos;
}

}  // namespace game
