#pragma once

#include "engine/component.h"

namespace game {

// A component whose controlled ticks run only once play has started: it follows the game clock's
// start and end (or only DoStart and DoStop, when told not to follow the clock).
class Startable : public engine::Component {
 public:
  // Designer-set: follow the clock's start and end.
  bool executeStartByTimeController = true;

  bool HasStarted() const { return started; }
  void DoStart();
  void DoStop();

  // Subclasses that are not pausables leave these two alone.
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;

 protected:
  virtual bool ShouldUpdate() const { return started; }
  virtual void ControlledStart() {}
  virtual void ControlledStop() {}
  virtual void ControlledUpdate() {}
  virtual void ControlledLateUpdate() {}

  bool started = false;

 private:
  void TimeController_OnStart();
  void TimeController_OnEnd();
};

}  // namespace game
