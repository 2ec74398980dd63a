#pragma once

#include <string_view>

namespace game {

// Whether a scene is the island world map: its lower-case name contains "world", or it is the
// scene the start screen loads by name, "IslandLevel", which holds no such word.
bool IsWorldMapScene(std::string_view name);

}  // namespace game
