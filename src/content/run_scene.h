#pragma once

#include "engine/scene_manager.h"

namespace content {

class GameContent;

struct RunSceneOptions {
  // The runner takes no damage, so a run goes on for as long as it is played.
  bool endless = false;
};

// The run level: the track driver with its presets, styles, face decorations and cube input, the
// runner with its body, health and the despawn trigger behind it, and the camera that follows it.
engine::SceneDefinition RunScene(const GameContent& content, RunSceneOptions options = {});

// The name the build list knows the run level by.
inline constexpr const char* RUN_SCENE = "RunLevel";

}  // namespace content
