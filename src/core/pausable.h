#pragma once

#include "core/startable.h"

namespace game {

// A startable that also stops its controlled ticks while the game clock is paused. Each pausable
// keeps its own paused flag; the clock's pause and resume only flip it.
class Pausable : public Startable {
 public:
  // Designer-set: follow the clock's pause and resume.
  bool executePauseByTimeController = true;

  bool IsPaused() const { return paused; }
  void Pause() { paused = true; }
  void Resume() { paused = false; }

  // Overrides call these first.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool ShouldUpdate() const override { return started && !paused; }

  bool paused = false;

 private:
  void TimeController_OnPause() { paused = true; }
  void TimeController_OnResume() { paused = false; }
};

}  // namespace game
