/*
 * Passes a scene index to the level loader and throws when there is no loader; a negative index
 * returns before the loader is looked up.
 */
#include "ui/play_level.h"

#include "core/time_controller.h"
#include "engine/errors.h"
#include "ui/level_loader.h"

namespace game {

void PlayLevel::Play() {
  Play(sceneIndex);
}

void PlayLevel::Play(int32_t index) {
  if (index < 0) return;
  LevelLoader* loader = LevelLoader::Instance();
  if (!loader) throw engine::InvalidOperationError("No level loader to load a scene with");
  loader->LoadLevel(index);
}

void PlayLevel::LeaveRunFor(int32_t index) {
  TimeController::EndGame();
  Play(index);
}

}  // namespace game
