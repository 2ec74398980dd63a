#pragma once

namespace engine {

// The points in a frame at which runtime modules (services such as tweens or the renderer) step.
// PhysicsTick comes once per physics tick, after the components' OnPhysicsTick. Begin and End
// bracket the whole frame, scene loads included, so a module can gather work for the frame's end.
enum class FrameStage { Begin, Input, PhysicsTick, Tweens, Draw, End };

// A service that lives exactly as long as its runtime and steps with its frames.
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  virtual void OnFrameStage(FrameStage) {}
};

}  // namespace engine
