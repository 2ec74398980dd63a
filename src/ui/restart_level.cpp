/*
 * Resumes the game clock, then loads the active scene again by its name.
 */
#include "ui/restart_level.h"

#include <string>

#include "core/time_controller.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace game {

void RestartLevel::RestartGame() {
  TimeController::ResumeGame();
  engine::SceneManager& scenes = GetRuntime().Scenes();
  // A copy, so the name does not depend on the scene being replaced.
  const std::string name = scenes.GetActiveScene().Name();
  scenes.LoadScene(name);
}

}  // namespace game
