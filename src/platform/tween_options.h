#pragma once

#include <cstdint>
#include <functional>

#include "engine/object.h"
#include "platform/easing.h"

namespace platform {

// How a rotate tween reaches its end.
enum class RotateMode : uint8_t {
  // Turns along the shortest path from the start orientation to the end orientation.
  Shortest,
  // Adds the angles about the target's own axes: start * Euler(angles * eased progress). Always
  // measured from the start, so `relative` changes nothing; 0 degrees still runs for its duration.
  Add,
};

// The per-tween settings, fixed when the tween starts.
struct TweenOptions {
  // Tweens that choose nothing ease out: a gentle stop reads better than linear on camera moves
  // and fades.
  Ease ease = Ease::OutQuad;
  // The end value is added to the start value (angles to Euler angles, positions, colours, floats).
  bool relative = false;
  // Advance on real frame time, ignoring the time scale. Otherwise the tween runs on scaled game
  // time, so the slow-motion power-up slows it and a time scale of 0 holds it still.
  bool unscaledTime = false;
  // Called exactly once, after the end value has been applied. Not called when the tween is dropped
  // because its target or its link was destroyed. May start new tweens, also on the same target.
  std::function<void()> onComplete = nullptr;
  // When set, the tween is dropped, quietly, once this object is destroyed. Value tweens have no
  // target of their own: link them to whatever their setter writes to.
  engine::Ref<engine::Object> link = nullptr;
};

}  // namespace platform
