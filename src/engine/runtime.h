#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/math/quaternion.h"
#include "engine/runtime_module.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/task_scheduler.h"
#include "engine/tick_list.h"
#include "engine/time.h"

namespace engine {

// Our stand-in for a game engine: owns the scenes, steps frames and calls the components' hooks.
// One frame, in order (modules at FrameStage::Begin before anything, FrameStage::End after all):
//   1. input is read (modules at FrameStage::Input);
//   2. OnFirstFrame for components enabled since the last frame;
//   3. physics ticks at the fixed step (0, 1 or more): OnPhysicsTick, then bodies move and
//      contacts are delivered (FrameStage::PhysicsTick);
//   4. OnFrame;
//   5. tasks are resumed;
//   6. tweens step (FrameStage::Tweens);
//   7. OnLateFrame;
//   8. the front end draws (FrameStage::Draw);
//   9. deferred destroys run, then a requested scene load.
// Only one runtime exists at a time; a new one resets every static of the game, as a new process.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // Steps one frame of this many real seconds.
  void Step(float unscaledDeltaSeconds);
  bool InFrame() const { return inFrame_; }

  Time time;
  SceneManager& Scenes() { return scenes_; }
  TaskScheduler& Tasks() { return tasks_; }

  // Creates an entity at the root of the active scene.
  Entity& CreateEntity(std::string name);
  Entity& Instantiate(const EntityTemplate& entityTemplate, Entity* parent = nullptr);
  Entity& Instantiate(const EntityTemplate& entityTemplate, Vec3 position, Quat rotation,
                      Entity* parent = nullptr);
  // Destroys at the end of this frame, or once the delay in scaled seconds has passed.
  void Destroy(Entity& entity, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);

  // The application gained or lost focus: calls OnFocus of every enabled component that has it.
  void SetFocus(bool focused);

  // The runtime's instance of a service module, created on first use.
  template <class M>
  M& Module() {
    // Each module type gets a slot once per process, so finding a module is one index.
    static const size_t slot = NextModuleSlot();
    if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
    if (RuntimeModule* found = moduleSlots_[slot]) return static_cast<M&>(*found);
    auto created = std::make_unique<M>(*this);
    M& module = *created;
    moduleSlots_[slot] = created.get();
    modules_.push_back(std::move(created));
    return module;
  }

  // The first enabled component of the type in the loaded scenes, or none. Walks every entity.
  template <class T>
  T* FindComponent() const {
    for (const Scene* scene : {&scenes_.GetActiveScene(), &scenes_.KeptScene()}) {
      for (int i = 0; i < scene->RootCount(); ++i) {
        if (T* found = scene->GetRoot(i).GetComponentInChildren<T>()) return found;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const Scene* scene : {&scenes_.GetActiveScene(), &scenes_.KeptScene()}) {
      for (int i = 0; i < scene->RootCount(); ++i) {
        scene->GetRoot(i).GetComponentsInChildren(found, includeInactive);
      }
    }
    return found;
  }

  // Calls a hook of a component; a failure is logged and the caller goes on.
  template <class Hook>
  void CallHook(Component& component, const char* hookName, Hook hook) {
    try {
      hook();
    } catch (const std::exception& failure) {
      LogHookFailure(component, hookName, failure);
    }
  }

  int EntityCount() const { return entityCount_; }
  int EntitiesCreated() const { return entitiesCreated_; }

 private:
  friend class Component;
  friend class Entity;
  friend class Scene;
  friend class SceneManager;

  // Brings the hooks of the subtree in line with its active state.
  void UpdateActivation(Entity& entity);
  void MarkActivation(Entity& entity, std::vector<Entity*>& changed);
  void ActivateComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RegisterTicks(Component& component);
  void UnregisterTicks(Component& component);
  void DestroyNow(Entity& entity);
  void DestroyNow(Component& component);
  void CallOnDestroy(Entity& entity);
  static void LogHookFailure(Component& component, const char* hookName,
                             const std::exception& failure);
  void RunFirstFrames();
  void RunDestroys();
  void StepModules(FrameStage stage);
  void CompactTickLists();

  struct DelayedDestroy {
    Ref<Object> target;
    double dueTime;
  };

  TaskScheduler tasks_;
  SceneManager scenes_;
  TickList frameList_, physicsList_, lateList_, focusList_;
  std::vector<Component*> firstFrameQueue_, firstFrameRunning_;
  std::vector<Ref<Entity>> entityDestroys_;
  std::vector<Ref<Component>> componentDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  static size_t NextModuleSlot();
  std::vector<std::unique_ptr<RuntimeModule>> modules_;  // in creation order, which is step order
  std::vector<RuntimeModule*> moduleSlots_;
  // One list of changed entities per nested activation; a deque, so nesting never moves one.
  std::deque<std::vector<Entity*>> activationScratch_;
  size_t activationDepth_ = 0;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  int entityCount_ = 0;
  int entitiesCreated_ = 0;
};

}  // namespace engine
