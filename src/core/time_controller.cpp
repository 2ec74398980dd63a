/*
 * Broadcasts the run's start, pause, resume and end. The started flag changes before its
 * broadcast, so a component enabled by a listener reads the new state.
 */
#include "core/time_controller.h"

namespace game {

void TimeController::StartGame() {
  hasStarted = true;
  OnStart.Raise();
}

void TimeController::EndGame() {
  hasStarted = false;
  OnEnd.Raise();
}

void TimeController::PauseGame() {
  OnPause.Raise();
}

void TimeController::ResumeGame() {
  OnResume.Raise();
}

void TimeController::TogglePause() {
  isPaused = !isPaused;
  if (isPaused) {
    PauseGame();
  } else {
    ResumeGame();
  }
}

}  // namespace game
