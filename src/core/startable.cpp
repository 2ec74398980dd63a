/*
 * Turns the clock's start and end into the started flag and its hooks, and passes frames on only
 * while ShouldUpdate allows. DoStart and DoStop work the same when called directly.
 */
#include "core/startable.h"

#include "core/time_controller.h"

namespace game {

void Startable::DoStart() {
  // Set before the hook, so ControlledStart already sees HasStarted() as true.
  started = true;
  ControlledStart();
}

void Startable::DoStop() {
  started = false;
  ControlledStop();
}

void Startable::OnEnable() {
  if (!executeStartByTimeController) return;
  TimeController::OnEnd.Subscribe(this, &Startable::TimeController_OnEnd);
  // A component enabled during a run has missed the OnStart broadcast, so it starts here.
  if (TimeController::HasStarted()) {
    DoStart();
  } else {
    TimeController::OnStart.Subscribe(this, &Startable::TimeController_OnStart);
  }
}

void Startable::OnDisable() {
  if (!executeStartByTimeController) return;
  TimeController::OnStart.Unsubscribe(this, &Startable::TimeController_OnStart);
  TimeController::OnEnd.Unsubscribe(this, &Startable::TimeController_OnEnd);
}

void Startable::OnFrame() {
  if (ShouldUpdate()) ControlledUpdate();
}

void Startable::OnLateFrame() {
  if (ShouldUpdate()) ControlledLateUpdate();
}

void Startable::TimeController_OnStart() {
  DoStart();
}

void Startable::TimeController_OnEnd() {
  DoStop();
}

}  // namespace game
