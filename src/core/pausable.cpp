/*
 * Ties the paused flag to the clock's pause and resume broadcasts. The Startable half runs first
 * each way, and executePauseByTimeController must hold the same value at both calls so
 * subscriptions balance.
 */
#include "core/pausable.h"

#include "core/time_controller.h"

namespace game {

void Pausable::OnEnable() {
  Startable::OnEnable();
  if (!executePauseByTimeController) return;
  TimeController::OnPause.Subscribe(this, &Pausable::TimeController_OnPause);
  TimeController::OnResume.Subscribe(this, &Pausable::TimeController_OnResume);
}

void Pausable::OnDisable() {
  Startable::OnDisable();
  if (!executePauseByTimeController) return;
  TimeController::OnPause.Unsubscribe(this, &Pausable::TimeController_OnPause);
  TimeController::OnResume.Unsubscribe(this, &Pausable::TimeController_OnResume);
}

}  // namespace game
