/*
 * Hold records which of two things it stopped, a running countdown or the clock, and Release
 * undoes just that one. Release clears the flags before acting, so a second call gives nothing
 * back.
 */
#include "ui/play_hold.h"

#include "core/time_controller.h"
#include "track/level_controller.h"

namespace game {

void PlayHold::OnCreate() {
  if (runOnly) runOnly->SetActive(LevelController::Instance() != nullptr);
}

void PlayHold::Hold() {
  if (!TimeController::HasStarted() || TimeController::IsPaused()) return;
  LevelController* run = LevelController::Instance();
  if (run && run->IsCountingDown()) {
    run->HoldCountdown(true);
    countdown_ = true;
    return;
  }
  TimeController::PauseGame();
  paused_ = true;
}

void PlayHold::Release() {
  const bool paused = paused_, countdown = countdown_, leaving = leaving_;
  paused_ = countdown_ = leaving_ = false;
  if (leaving || !TimeController::HasStarted()) return;
  LevelController* run = LevelController::Instance();
  if (countdown && run) run->HoldCountdown(false);
  if (!paused) return;
  // Without a level controller there is no countdown to run, so the clock resumes at once.
  if (run) {
    run->CountDownToPlay();
  } else {
    TimeController::ResumeGame();
  }
}

void PlayHold::Leave() {
  leaving_ = true;
}

}  // namespace game
