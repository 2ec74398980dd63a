#pragma once

#include <cstdint>

namespace engine {

// The clocks of one runtime. Scaled time follows timeScale; unscaled time is real frame time.
struct Time {
  float deltaTime = 0;  // scaled duration of this frame (the fixed step inside physics ticks)
  float unscaledDeltaTime = 0;  // real duration of this frame
  double time = 0;              // scaled seconds since the runtime started
  double unscaledTime = 0;      // real seconds since the runtime started
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;         // scaled seconds between physics ticks
  double fixedUnscaledTime = 0;         // unscaled time of the latest physics tick
  uint64_t frameCount = 0;              // frames begun so far
  int maximumPhysicsTicksPerFrame = 8;  // a long frame drops ticks rather than spiral
};

}  // namespace engine
