#pragma once

#include "engine/component.h"
#include "platform/tween_handle.h"

namespace game {

// Turns its cube about the cube's own X axis in quarter turns, one turn at a time, on real time so
// slow motion does not slow the player's turns.
class CubeRotator : public engine::Component {
 public:
  // Designer-set: seconds of a turn when the caller gives none.
  float rotationTime = 0.5f;

  void Rotate(bool clockwise, int quarterRotations) {
    Rotate(clockwise, quarterRotations, rotationTime);
  }
  // Dropped, not queued, while a turn is in progress.
  void Rotate(bool clockwise, int quarterRotations, float duration);
  bool IsTurning() const { return rotateTween.IsRunning(); }

 private:
  platform::TweenHandle rotateTween;
};

}  // namespace game
