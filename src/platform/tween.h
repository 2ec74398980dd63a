#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/runtime_module.h"
#include "platform/easing.h"
#include "platform/tween_handle.h"
#include "platform/tween_options.h"

namespace engine {
class Entity;
class Runtime;
class Transform;
}  // namespace engine

namespace platform {

// Animates transforms, materials and plain floats from their state at the start to an end state,
// stepping every running tween once per frame at FrameStage::Tweens (after tasks, before late
// ticks). A tween always runs to its end: nothing kills or pauses it, and the game clock's pause
// does not reach it. Start values are read when the tween is started; the end value is set exactly
// at the end, whatever the curve. Durations are seconds counted in double precision, so long ones
// neither wrap nor drift; a duration of 0 ends at the next step. Negative or non-finite durations
// are refused with engine::ArgumentOutOfRangeError.
//
// A tween whose target (entity or material) or link is destroyed is dropped at its next step
// without touching the target and without its completion callback: the callback usually belongs to
// the destroyed thing. Its handle then reads as not running. A setter or callback that throws is
// logged as an error and the step goes on; a failing setter is not called again.
//
// Records are pooled and reused: once the pool has grown to the most tweens ever running at once,
// starting and stepping allocate nothing, provided callbacks fit std::function's inline storage (a
// lambda capturing one or two pointers does).
class TweenService : public engine::RuntimeModule {
 public:
  explicit TweenService(engine::Runtime& runtime);
  // The current runtime's service, created on first use.
  static TweenService& Get();

  // World rotation to endDegrees (Euler), or by them about the target's own axes in Add mode.
  TweenHandle Rotate(engine::Transform& target, engine::Vec3 endDegrees, float duration,
                     RotateMode mode, TweenOptions options = {});
  // Local rotation to endDegrees along the shortest path.
  TweenHandle LocalRotate(engine::Transform& target, engine::Vec3 endDegrees, float duration,
                          TweenOptions options = {});
  TweenHandle Move(engine::Transform& target, engine::Vec3 end, float duration,
                   TweenOptions options = {});
  TweenHandle LocalMove(engine::Transform& target, engine::Vec3 end, float duration,
                        TweenOptions options = {});
  // The material's alpha only; its red, green and blue are left to whoever else sets them.
  TweenHandle Fade(engine::Material& target, float endAlpha, float duration,
                   TweenOptions options = {});
  TweenHandle Color(engine::Material& target, engine::Color end, float duration,
                    TweenOptions options = {});
  // Calls setter with each intermediate value from `from` to `to`, ending with `to` itself.
  TweenHandle Value(std::function<void(float)> setter, float from, float to, float duration,
                    TweenOptions options = {});

  int RunningCount() const { return static_cast<int>(running_.size()); }

  void OnFrameStage(engine::FrameStage stage) override;

 private:
  friend class TweenHandle;

  enum class Kind : uint8_t { Rotate, LocalRotate, Move, LocalMove, Fade, Color, Value };
  enum class Outcome : uint8_t { Running, Completed, Dropped };

  struct Record {
    Kind kind = Kind::Value;
    RotateMode mode = RotateMode::Shortest;
    Ease ease = Ease::Linear;
    bool unscaledTime = false;
    bool linked = false;
    bool running = false;
    uint32_t generation = 0;
    float duration = 0;
    double elapsed = 0;
    engine::Ref<engine::Entity> entity;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::Object> link;
    engine::Quat startRotation, endRotation;
    engine::Vec3 addDegrees;
    engine::Vec3 startPosition, endPosition;
    engine::Color startColor, endColor;
    float startValue = 0, endValue = 0;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
  };

  // Records live in fixed chunks, so a record stays put while callbacks start new tweens.
  static constexpr uint32_t CHUNK_SIZE = 64;
  Record& At(uint32_t slot) const { return chunks_[slot / CHUNK_SIZE][slot % CHUNK_SIZE]; }
  void Grow();
  bool IsRunning(uint32_t slot, uint32_t generation) const;
  Record& Acquire(Kind kind, float duration, TweenOptions& options, uint32_t& slot);
  TweenHandle Launch(uint32_t slot);
  void Step(float scaledDelta, float unscaledDelta);
  Outcome Advance(Record& record, float scaledDelta, float unscaledDelta);
  void Apply(Record& record, float eased);
  void ApplyEnd(Record& record);
  void Finish(uint32_t slot, Outcome outcome);

  engine::Runtime& runtime_;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<uint32_t> freeSlots_;  // the next one to use at the back
  std::vector<uint32_t> running_;    // in start order, which is the order they step in
};

}  // namespace platform
