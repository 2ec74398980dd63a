#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"

namespace engine {

class Collider;
class Entity;
class Runtime;

// Behaviour attached to an entity. The runtime calls the hooks; all are empty by default. A
// component is enabled while its own flag is on and its entity is active in the hierarchy.
// Hooks are public so the runtime can see, per type, which ones are overridden and tick only those.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // Once, the first time the entity is active in the hierarchy.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, in the frame after the first enable, before any tick.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsTick() {}
  virtual void OnLateFrame() {}
  virtual void OnContactEnter(Collider&) {}
  virtual void OnContactExit(Collider&) {}
  virtual void OnDestroy() {}
  // The application gained (true) or lost (false) focus.
  virtual void OnFocus(bool) {}

  Entity& GetEntity() const { return *entity_; }
  Transform& GetTransform() const { return *transform_; }
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an entity active in the hierarchy: its OnEnable has run, its OnDisable not yet.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsCreated() const { return created_; }

  template <class T>
  T* GetComponent() const;

  // Runs the task to its first wait now. Refused, with a warning, while the entity is inactive.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  int RunningTaskCount() const { return runningTasks_; }

  enum Hook : uint8_t {
    kFrameHook = 1,
    kPhysicsHook = 2,
    kLateHook = 4,
    kFocusHook = 8,
  };
  template <class T>
  static constexpr uint8_t HooksOf();

 private:
  friend class Entity;
  friend class Runtime;
  friend class TaskScheduler;
  static constexpr int kTickLists = 4;

  Entity* entity_ = nullptr;        // the owner; a component never outlives its entity
  Transform* transform_ = nullptr;  // the owner's, asked for on every tick
  uint8_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool firstFrameDone_ = false;
  bool destroyRequested_ = false;
  int tickIndex_[kTickLists] = {-1, -1, -1, -1};
  int firstFrameIndex_ = -1;
  int runningTasks_ = 0;
};

template <class T>
constexpr uint8_t Component::HooksOf() {
  uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsTick), void (Component::*)()>)
    hooks |= kPhysicsHook;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
    hooks |= kLateHook;
  if constexpr (!std::is_same_v<decltype(&T::OnFocus), void (Component::*)(bool)>)
    hooks |= kFocusHook;
  return hooks;
}

}  // namespace engine
