#pragma once

#include "engine/scene_manager.h"

namespace content {

class GameContent;

// The start screen loads the island by this name.
inline constexpr const char* ISLAND_SCENE = "IslandLevel";

// The island world map, "IslandLevel": its grid of tiles, the areas with their obstacles, reward
// boxes and altars, the walking character, the camera and the interface over it, from
// island.json and the layouts.
engine::SceneDefinition IslandScene(const GameContent& content);

}  // namespace content
