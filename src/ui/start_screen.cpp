/*
 * Loads the island scene by its name when play is pressed.
 */
#include "ui/start_screen.h"

#include "engine/runtime.h"

namespace game {

void StartScreen::PlayGame() {
  GetRuntime().Scenes().LoadScene(ISLAND_SCENE);
}

}  // namespace game
