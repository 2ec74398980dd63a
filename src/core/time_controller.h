#pragma once

#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

// The process-wide game clock of a run: whether a run is being played, and the broadcasts that
// start, pause, resume and end play. It does not stop engine time; listeners decide what a pause
// means for them.
class TimeController {
 public:
  static void StartGame();
  static void EndGame();
  // Bare broadcasts: no flag changes, so pauses are not counted.
  static void PauseGame();
  static void ResumeGame();
  static void TogglePause();
  static bool IsPaused() { return isPaused; }
  static bool HasStarted() { return hasStarted; }

  static inline engine::StaticEvent<> OnStart;
  static inline engine::StaticEvent<> OnPause;
  static inline engine::StaticEvent<> OnResume;
  static inline engine::StaticEvent<> OnEnd;

 private:
  static inline bool hasStarted = false;
  static inline bool isPaused = false;
  static inline engine::ResetWithRuntime resetFlags{[] {
    hasStarted = false;
    isPaused = false;
  }};
};

}  // namespace game
