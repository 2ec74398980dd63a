#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/run_scene.h"
#include "engine/scene_manager.h"

namespace content {

class GameContent;

// The game's scenes by index: the boot scene loads the start screen, whose play action loads the
// island, from which a run is played. A lost run sends the player to index 1, the island.
inline constexpr int BOOT_SCENE_INDEX = 0;
inline constexpr int ISLAND_SCENE_INDEX = 1;
inline constexpr int START_SCENE_INDEX = 2;
inline constexpr int RUN_SCENE_INDEX = 3;
inline constexpr const char* START_SCENE = "StartScreen";

struct GameStart {
  RunSceneOptions run;
};

std::vector<engine::SceneDefinition> GameScenes(const GameContent& content, GameStart start);

}  // namespace content
