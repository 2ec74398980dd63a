/*
 * Animates transforms, materials and plain numbers over time. Each starter checks the duration,
 * takes a record from a pool with Acquire, fills in start and end, and hands it to Launch, which
 * queues it. Once per Tweens stage, Step runs Advance on the queued records and passes those that
 * completed or lost their target to Finish, which recycles the slot. Records live in fixed chunks
 * and are named by slot and generation, so callbacks may start tweens in the middle of a step.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace platform {
namespace {

// Runs before Acquire in each starter, so a rejected duration throws without taking a slot from
// the pool. Zero is accepted: Advance then completes the tween on its first step.
void CheckDuration(float duration) {
  if (!std::isfinite(duration) || duration < 0) {
    throw engine::ArgumentOutOfRangeError("duration",
                                          "Must be a finite number of seconds, zero or more");
  }
}

// Callers' code runs inside the service's step: a failure is logged and the step goes on, as the
// runtime does for component hooks.
template <class Call>
bool Guarded(const char* what, Call call) {
  try {
    call();
    return true;
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("Tween ") + what + " failed: " + failure.what());
    return false;
  }
}

}  // namespace

TweenService::TweenService(engine::Runtime& runtime) : runtime_(runtime) {
  Grow();
}

TweenService& TweenService::Get() {
  return engine::Runtime::Current().Module<TweenService>();
}

TweenHandle TweenService::Rotate(engine::Transform& target, engine::Vec3 endDegrees, float duration,
                                 RotateMode mode, TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::Rotate, duration, options, slot);
  record.mode = mode;
  record.entity = target.GetEntity();
  record.startRotation = target.Rotation();
  // Add keeps the angles themselves because a quaternion cannot tell a full turn from none: with
  // 360 degrees about one axis, endRotation is the same orientation as the start, yet Apply at 0.5
  // still turns by 180. The relative option is not consulted in this mode, since the angles are
  // already an offset.
  if (mode == RotateMode::Add) {
    record.addDegrees = endDegrees;
    record.endRotation = (record.startRotation * engine::Quat::Euler(endDegrees)).Normalized();
  } else {
    if (options.relative) endDegrees += target.EulerAngles();
    record.endRotation = engine::Quat::Euler(endDegrees);
  }
  return Launch(slot);
}

TweenHandle TweenService::LocalRotate(engine::Transform& target, engine::Vec3 endDegrees,
                                      float duration, TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::LocalRotate, duration, options, slot);
  record.entity = target.GetEntity();
  record.startRotation = target.LocalRotation();
  if (options.relative) endDegrees += target.LocalEulerAngles();
  record.endRotation = engine::Quat::Euler(endDegrees);
  return Launch(slot);
}

TweenHandle TweenService::Move(engine::Transform& target, engine::Vec3 end, float duration,
                               TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::Move, duration, options, slot);
  record.entity = target.GetEntity();
  record.startPosition = target.Position();
  // The start is read once, at launch. A relative move by (2, 0, 0) from x = 1 ends at x = 3,
  // whatever else moves the target meanwhile.
  record.endPosition = options.relative ? record.startPosition + end : end;
  return Launch(slot);
}

TweenHandle TweenService::LocalMove(engine::Transform& target, engine::Vec3 end, float duration,
                                    TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::LocalMove, duration, options, slot);
  record.entity = target.GetEntity();
  record.startPosition = target.LocalPosition();
  record.endPosition = options.relative ? record.startPosition + end : end;
  return Launch(slot);
}

TweenHandle TweenService::Fade(engine::Material& target, float endAlpha, float duration,
                               TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::Fade, duration, options, slot);
  record.material = target;
  record.startValue = target.color.a;
  // A relative fade adds to the current alpha: 0.25 with endAlpha 0.5 ends at 0.75. The sum is not
  // clamped here.
  record.endValue = options.relative ? record.startValue + endAlpha : endAlpha;
  return Launch(slot);
}

TweenHandle TweenService::Color(engine::Material& target, engine::Color end, float duration,
                                TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::Color, duration, options, slot);
  record.material = target;
  record.startColor = target.color;
  const engine::Color s = target.color;
  // Relative colors add alpha as well, so an offset that should leave opacity alone needs an alpha
  // of 0, not 1.
  record.endColor =
      options.relative ? engine::Color{s.r + end.r, s.g + end.g, s.b + end.b, s.a + end.a} : end;
  return Launch(slot);
}

TweenHandle TweenService::Value(std::function<void(float)> setter, float from, float to,
                                float duration, TweenOptions options) {
  CheckDuration(duration);
  uint32_t slot;
  Record& record = Acquire(Kind::Value, duration, options, slot);
  record.setter = std::move(setter);
  record.startValue = from;
  // When relative, `to` is an offset from `from`: 2 and 3 run from 2 to 5. The setter is first
  // called by a later step, not here.
  record.endValue = options.relative ? from + to : to;
  return Launch(slot);
}

void TweenService::OnFrameStage(engine::FrameStage stage) {
  if (stage == engine::FrameStage::Tweens) {
    Step(runtime_.time.deltaTime, runtime_.time.unscaledDeltaTime);
  }
}

// Adds a whole chunk instead of enlarging one array, so references to existing records stay valid.
// freeSlots_ gets room for every slot, so the push in Finish does not have to allocate.
void TweenService::Grow() {
  const auto first = static_cast<uint32_t>(chunks_.size()) * CHUNK_SIZE;
  chunks_.push_back(std::make_unique<Record[]>(CHUNK_SIZE));
  const size_t capacity = chunks_.size() * CHUNK_SIZE;
  freeSlots_.reserve(capacity);
  running_.reserve(capacity);
  // Pushed from high to low so that the lowest slot is popped first: with a chunk of 4, the first
  // one pushes 3, 2, 1, 0 and slot 0 is handed out first.
  for (uint32_t slot = first + CHUNK_SIZE; slot > first; --slot) freeSlots_.push_back(slot - 1);
}

// A slot is reused, so its number alone does not identify a tween. The generation must match too;
// Finish raises it, which makes older handles read as ended.
bool TweenService::IsRunning(uint32_t slot, uint32_t generation) const {
  if (slot >= chunks_.size() * CHUNK_SIZE) return false;
  const Record& record = At(slot);
  return record.running && record.generation == generation;
}

// Sets only what all kinds share. Start and end fields may still hold the values of the slot's
// previous tween, so each starter must set the ones its kind reads before calling Launch.
TweenService::Record& TweenService::Acquire(Kind kind, float duration, TweenOptions& options,
                                            uint32_t& slot) {
  if (freeSlots_.empty()) Grow();
  slot = freeSlots_.back();
  freeSlots_.pop_back();
  Record& record = At(slot);
  record.kind = kind;
  record.ease = options.ease;
  record.unscaledTime = options.unscaledTime;
  // Remembers that a link was given, so Advance can tell a link that has since gone from a tween
  // that never had one.
  record.linked = static_cast<bool>(options.link);
  record.link = options.link;
  record.onComplete = std::move(options.onComplete);
  record.duration = duration;
  record.elapsed = 0;
  return record;
}

TweenHandle TweenService::Launch(uint32_t slot) {
  Record& record = At(slot);
  record.running = true;
  running_.push_back(slot);
  return TweenHandle(*this, life_, slot, record.generation);
}

void TweenService::Step(float scaledDelta, float unscaledDelta) {
  // Tweens started by callbacks during this step are appended behind `count` and first step next
  // frame; finished ones are compacted out in place, keeping the start order.
  const size_t count = running_.size();
  // Example: slots 5, 6, 7 run, 6 finishes and its callback starts a tween that reuses slot 6. The
  // list becomes 5, 6, 7, 6, compaction makes it 5, 7, 7, 6, and the erase leaves 5, 7, 6. Access
  // is by index because such an append may reallocate the list.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = running_[i];
    Outcome outcome = Advance(At(slot), scaledDelta, unscaledDelta);
    if (outcome == Outcome::Running) {
      running_[kept++] = slot;
    } else {
      Finish(slot, outcome);
    }
  }
  running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(kept),
                 running_.begin() + static_cast<std::ptrdiff_t>(count));
}

TweenService::Outcome TweenService::Advance(Record& record, float scaledDelta,
                                            float unscaledDelta) {
  // The target is tested before anything dereferences it. Value tweens have no target of their
  // own, so only their link can end them early.
  const bool targetGone = (record.kind == Kind::Fade || record.kind == Kind::Color)
                              ? !record.material
                              : (record.kind != Kind::Value && !record.entity);
  if (targetGone || (record.linked && !record.link)) return Outcome::Dropped;

  record.elapsed += record.unscaledTime ? unscaledDelta : scaledDelta;
  // A zero duration counts as finished, which avoids dividing by zero. With a duration of 0.5, an
  // elapsed 0.25 gives 0.5 and is eased, while 0.6 gives 1.2 and completes.
  const double progress = record.duration > 0 ? record.elapsed / record.duration : 1.0;
  if (progress >= 1.0) {
    // The end is set directly instead of through the easing, so the target lands exactly on it
    // even when the frame overshoots.
    ApplyEnd(record);
    return Outcome::Completed;
  }
  Apply(record, Easing::Evaluate(record.ease, static_cast<float>(std::max(progress, 0.0))));
  return Outcome::Running;
}

void TweenService::Apply(Record& record, float eased) {
  switch (record.kind) {
    case Kind::Rotate: {
      engine::Transform& transform = record.entity->GetTransform();
      if (record.mode == RotateMode::Add) {
        transform.SetRotation(record.startRotation *
                              engine::Quat::Euler(record.addDegrees * eased));
      } else {
        transform.SetRotation(engine::Quat::Slerp(record.startRotation, record.endRotation, eased));
      }
      break;
    }
    case Kind::LocalRotate:
      record.entity->GetTransform().SetLocalRotation(
          engine::Quat::Slerp(record.startRotation, record.endRotation, eased));
      break;
    case Kind::Move:
      record.entity->GetTransform().SetPosition(
          engine::Vec3::Lerp(record.startPosition, record.endPosition, eased));
      break;
    case Kind::LocalMove:
      record.entity->GetTransform().SetLocalPosition(
          engine::Vec3::Lerp(record.startPosition, record.endPosition, eased));
      break;
    case Kind::Fade:
      record.material->color.a = record.startValue + (record.endValue - record.startValue) * eased;
      break;
    case Kind::Color:
      record.material->color = engine::Color::Lerp(record.startColor, record.endColor, eased);
      break;
    case Kind::Value: {
      // A setter that throws is removed, so its failure is logged once instead of on every frame.
      // The tween itself keeps running and still calls its completion callback.
      const float value = record.startValue + (record.endValue - record.startValue) * eased;
      // The setter may start tweens; records stay put in their chunks, so `record` stays valid.
      if (record.setter && !Guarded("setter", [&] { record.setter(value); }))
        record.setter = nullptr;
      break;
    }
  }
}

void TweenService::ApplyEnd(Record& record) {
  switch (record.kind) {
    case Kind::Rotate:
      record.entity->GetTransform().SetRotation(record.endRotation);
      break;
    case Kind::LocalRotate:
      record.entity->GetTransform().SetLocalRotation(record.endRotation);
      break;
    case Kind::Move:
      record.entity->GetTransform().SetPosition(record.endPosition);
      break;
    case Kind::LocalMove:
      record.entity->GetTransform().SetLocalPosition(record.endPosition);
      break;
    case Kind::Fade:
      record.material->color.a = record.endValue;
      break;
    case Kind::Color:
      record.material->color = record.endColor;
      break;
    case Kind::Value:
      // The result is ignored because Finish clears the setter right afterwards.
      if (record.setter) Guarded("setter", [&] { record.setter(record.endValue); });
      break;
  }
}

void TweenService::Finish(uint32_t slot, Outcome outcome) {
  Record& record = At(slot);
  // Released before the callback runs, so the callback sees its handle as ended and may reuse the
  // slot for the next tween on the same target.
  std::function<void()> onComplete = std::move(record.onComplete);
  record.onComplete = nullptr;
  record.setter = nullptr;
  record.entity.Reset();
  record.material.Reset();
  record.link.Reset();
  record.running = false;
  ++record.generation;
  freeSlots_.push_back(slot);
  // Dropped tweens end silently: their end value is not applied and the callback is not called.
  // The record must not be used after this call, as it may already belong to another tween.
  if (outcome == Outcome::Completed && onComplete) Guarded("completion callback", onComplete);
}

}  // namespace platform
