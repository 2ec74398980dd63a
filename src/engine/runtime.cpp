/*
 * Drives the life of entities and components: it steps frames, activates and deactivates subtrees,
 * and carries out destroys. Activation first settles the flags of a subtree and then calls hooks,
 * which queue a component for its first frame or put it in the tick lists that Step walks. Destroy
 * just queues; the work is done late in Step, when the frame's ticks are over. Hooks can call back
 * into nearly all of this, so flags are set before a hook is called and lists that may grow are
 * walked by index.
 */
#include "engine/runtime.h"

#include <fmt/format.h>
#include <cstdio>
#include <cstdlib>

#include "engine/log.h"
#include "engine/static_state.h"

namespace engine {
namespace {

Runtime* current = nullptr;

// Positions in a component's tickIndex_, one for each tick list; a negative entry there means the
// component is not in that list.
enum TickListIndex { kFrameList, kPhysicsList, kLateList, kFocusList };

// Two runtimes would share the game's statics; that is a programming error, never a game state.
[[noreturn]] void Misuse(const char* message) {
  std::fprintf(stderr, "fatal: %s\n", message);
  std::abort();
}

}  // namespace

Runtime::Runtime() : tasks_(time), scenes_(*this) {
  if (current) Misuse("a second Runtime was created while one exists");
  current = this;
  StaticState::ResetAll();
}

Runtime::~Runtime() {
  // Scenes go first, while tasks, modules and Current() still work, because destroying entities
  // calls OnDisable and OnDestroy hooks that may use them. Clearing current comes last for the
  // same reason.
  scenes_.DestroyAll();
  tasks_.StopAll();
  while (!modules_.empty()) modules_.pop_back();
  moduleSlots_.clear();
  StaticState::ResetAll();
  current = nullptr;
}

size_t Runtime::NextModuleSlot() {
  // The counter is shared by the whole process, so a module type keeps its slot from one runtime
  // to the next; each runtime grows its own moduleSlots_ to match.
  static size_t next = 0;
  return next++;
}

Runtime& Runtime::Current() {
  if (!current) Misuse("the runtime was used before one was created");
  return *current;
}

bool Runtime::Exists() {
  return current != nullptr;
}

void Runtime::LogHookFailure(Component& component, const char* hookName,
                             const std::exception& failure) {
  Log::Error(fmt::format("{} of a component on '{}' failed: {}", hookName,
                         component.GetEntity().name, failure.what()));
}

void Runtime::Step(float unscaledDeltaSeconds) {
  inFrame_ = true;
  ++time.frameCount;
  time.unscaledDeltaTime = unscaledDeltaSeconds;
  time.unscaledTime += unscaledDeltaSeconds;
  // Scaled time drives physics and delayed destroys: at a timeScale of 0.5, a frame of 0.1 real
  // seconds advances time by 0.05.
  time.deltaTime = unscaledDeltaSeconds * time.timeScale;
  time.time += time.deltaTime;

  StepModules(FrameStage::Begin);
  StepModules(FrameStage::Input);
  RunFirstFrames();

  // Time not used up by whole ticks carries over. With a fixed step of 0.25 and a scaled frame of
  // 0.625, two ticks run and 0.125 waits for the next frame.
  physicsAccumulator_ += time.deltaTime;
  const float frameDelta = time.deltaTime;
  int ticks = 0;
  while (physicsAccumulator_ >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
    // With a maximum of 3, three ticks run and the fourth pass drops the backlog, so a long frame
    // does not make the following ones slow too.
    if (ticks++ == time.maximumPhysicsTicksPerFrame) {
      physicsAccumulator_ = 0;
      break;
    }
    physicsAccumulator_ -= time.fixedDeltaTime;
    time.fixedUnscaledTime = time.unscaledTime;
    // Physics hooks read the fixed step as deltaTime; the frame's own value is put back after the
    // loop, for OnFrame and what follows.
    time.deltaTime = time.fixedDeltaTime;
    physicsList_.ForEach(
        [this](Component& c) { CallHook(c, "OnPhysicsTick", [&] { c.OnPhysicsTick(); }); });
    StepModules(FrameStage::PhysicsTick);
  }
  time.deltaTime = frameDelta;

  frameList_.ForEach([this](Component& c) { CallHook(c, "OnFrame", [&] { c.OnFrame(); }); });
  tasks_.ResumeDue();
  StepModules(FrameStage::Tweens);
  lateList_.ForEach([this](Component& c) { CallHook(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
  StepModules(FrameStage::Draw);
  CompactTickLists();

  RunDestroys();
  scenes_.ProcessRequests();
  StepModules(FrameStage::End);
  inFrame_ = false;
}

void Runtime::StepModules(FrameStage stage) {
  // The size is read again on each pass, since a stage may create a module by first use; that
  // module then joins in the same stage.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnFrameStage(stage);
}

void Runtime::CompactTickLists() {
  // The accessor returns the component's stored index by reference, so the list can rewrite it
  // when entries move.
  frameList_.Compact([](Component& c) -> int& { return c.tickIndex_[kFrameList]; });
  physicsList_.Compact([](Component& c) -> int& { return c.tickIndex_[kPhysicsList]; });
  lateList_.Compact([](Component& c) -> int& { return c.tickIndex_[kLateList]; });
  focusList_.Compact([](Component& c) -> int& { return c.tickIndex_[kFocusList]; });
}

void Runtime::RunFirstFrames() {
  // After the swap, components enabled by an OnFirstFrame hook land in the other vector and wait
  // for the next frame.
  firstFrameRunning_.swap(firstFrameQueue_);
  for (Component* component : firstFrameRunning_) {
    // These indices referred to firstFrameQueue_. Left in place, disabling a component during this
    // run would null a stranger's entry in the new queue.
    if (component) component->firstFrameIndex_ = -1;
  }
  for (Component* component : firstFrameRunning_) {
    // Null entries were disabled while queued. One disabled and enabled again during this run can
    // stand in both vectors, and firstFrameDone_ keeps its hook from running twice.
    if (!component || !component->live_ || component->firstFrameDone_) continue;
    component->firstFrameDone_ = true;
    CallHook(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
    // The hook may have disabled its own component, which then must not tick.
    if (component->live_) RegisterTicks(*component);
  }
  firstFrameRunning_.clear();
}

void Runtime::SetFocus(bool focused) {
  focusList_.ForEach([&](Component& c) { CallHook(c, "OnFocus", [&] { c.OnFocus(focused); }); });
  focusList_.Compact([](Component& c) -> int& { return c.tickIndex_[kFocusList]; });
}

Entity& Runtime::CreateEntity(std::string name) {
  return scenes_.GetActiveScene().CreateEntity(std::move(name));
}

Entity& Runtime::Instantiate(const EntityTemplate& entityTemplate, Entity* parent) {
  Scene& scene = parent ? parent->GetScene() : scenes_.GetActiveScene();
  // The root starts dormant and is attached before the builder runs, so the builder can see its
  // parent while no hook is called on a half-built tree. If the builder throws, what it made so
  // far is still activated and returned.
  auto created = std::unique_ptr<Entity>(new Entity(scene, entityTemplate.name, parent, true));
  Entity& root = *created;
  (parent ? parent->children_ : scene.roots_).push_back(std::move(created));
  try {
    if (entityTemplate.build) entityTemplate.build(root);
  } catch (const std::exception& failure) {
    Log::Error(fmt::format("Building '{}' failed: {}", entityTemplate.name, failure.what()));
  }
  root.dormant_ = false;
  UpdateActivation(root);
  return root;
}

Entity& Runtime::Instantiate(const EntityTemplate& entityTemplate, Vec3 position, Quat rotation,
                             Entity* parent) {
  // Wraps the template so that the placement is set before its builder runs and before any
  // OnCreate. Capturing by reference works because the wrapper is used up within this call.
  EntityTemplate placed{entityTemplate.name, [&](Entity& root) {
                          root.GetTransform().SetPosition(position);
                          root.GetTransform().SetRotation(rotation);
                          if (entityTemplate.build) entityTemplate.build(root);
                        }};
  return Instantiate(placed, parent);
}

void Runtime::UpdateActivation(Entity& entity) {
  // Every flag of the subtree first, so a hook sees the hierarchy as it now stands (a parent's
  // OnCreate finds its children active); then the hooks, in hierarchy order.
  if (activationDepth_ == activationScratch_.size()) activationScratch_.emplace_back();
  // A hook that switches another entity comes back in here one level deeper and takes the next
  // list, leaving the one being walked untouched.
  std::vector<Entity*>& changed = activationScratch_[activationDepth_++];
  changed.clear();
  MarkActivation(entity, changed);
  for (Entity* e : changed) {
    // A hook may have switched this entity again meanwhile; the hooks follow its state now.
    if (e->activeInHierarchy_) {
      // Both conditions are read again after each hook: components it adds are reached too, and
      // the loop stops if it deactivates the entity.
      for (size_t i = 0; i < e->components_.size() && e->activeInHierarchy_; ++i) {
        ActivateComponent(*e->components_[i]);
      }
    } else {
      for (size_t i = 0; i < e->components_.size(); ++i) {
        Component& component = *e->components_[i];
        // Tasks stop even for a component that is not live, since a disabled one may still have
        // some running.
        tasks_.StopAllOf(component);
        if (component.live_) DisableComponent(component);
      }
    }
  }
  --activationDepth_;
}

void Runtime::MarkActivation(Entity& entity, std::vector<Entity*>& changed) {
  const bool parentActive = entity.parent_ ? entity.parent_->activeInHierarchy_ : true;
  const bool active = entity.activeSelf_ && !entity.dormant_ && parentActive;
  // Children derive their state from this one, so when it is unchanged the subtree needs no walk.
  // Otherwise parents are listed before their children.
  if (active == entity.activeInHierarchy_) return;
  entity.activeInHierarchy_ = active;
  changed.push_back(&entity);
  for (auto& child : entity.children_) MarkActivation(*child, changed);
}

void Runtime::ActivateComponent(Component& component) {
  if (!component.created_) {
    // OnCreate runs once, even for a disabled component, and the flag is set first so that a
    // nested activation does not repeat it. The hook may disable the component or its entity,
    // hence the full check afterwards.
    component.created_ = true;
    CallHook(component, "OnCreate", [&] { component.OnCreate(); });
  }
  if (component.enabled_ && !component.live_ && component.entity_->activeInHierarchy_) {
    EnableComponent(component);
  }
}

void Runtime::EnableComponent(Component& component) {
  if (component.live_) return;
  component.live_ = true;
  // A component ticks only after its OnFirstFrame. The first time it is queued for that; when
  // enabled again later it rejoins its lists at once. This precedes OnEnable, so a hook that
  // disables the component undoes it properly.
  if (component.firstFrameDone_) {
    RegisterTicks(component);
  } else if (component.firstFrameIndex_ < 0) {
    component.firstFrameIndex_ = static_cast<int>(firstFrameQueue_.size());
    firstFrameQueue_.push_back(&component);
  }
  CallHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void Runtime::DisableComponent(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  UnregisterTicks(component);
  CallHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void Runtime::RegisterTicks(Component& component) {
  auto join = [&](TickList& list, int which, uint8_t hook) {
    // The index check prevents a double entry: a component that turns itself off and on in
    // OnFirstFrame has already joined by the time RunFirstFrames registers it.
    if ((component.hooks_ & hook) && component.tickIndex_[which] < 0) {
      list.Add(&component, component.tickIndex_[which]);
    }
  };
  join(frameList_, kFrameList, Component::kFrameHook);
  join(physicsList_, kPhysicsList, Component::kPhysicsHook);
  join(lateList_, kLateList, Component::kLateHook);
  join(focusList_, kFocusList, Component::kFocusHook);
}

void Runtime::UnregisterTicks(Component& component) {
  frameList_.Remove(component.tickIndex_[kFrameList]);
  physicsList_.Remove(component.tickIndex_[kPhysicsList]);
  lateList_.Remove(component.tickIndex_[kLateList]);
  focusList_.Remove(component.tickIndex_[kFocusList]);
  if (component.firstFrameIndex_ >= 0) {
    // The entry is nulled, not erased, so the indices stored by the other queued components stay
    // right.
    firstFrameQueue_[component.firstFrameIndex_] = nullptr;
    component.firstFrameIndex_ = -1;
  }
}

void Runtime::Destroy(Entity& entity, float delaySeconds) {
  if (delaySeconds > 0) {
    // A delayed request holds a Ref and leaves destroyRequested_ alone, so an immediate destroy
    // can still overtake it.
    delayedDestroys_.push_back({Ref<Object>(&entity), time.time + delaySeconds});
    return;
  }
  if (entity.destroyRequested_) return;
  entity.destroyRequested_ = true;
  entityDestroys_.emplace_back(&entity);
}

void Runtime::Destroy(Component& component, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<Object>(&component), time.time + delaySeconds});
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  componentDestroys_.emplace_back(&component);
}

void Runtime::RunDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (time.time < delayedDestroys_[i].dueTime) {
      ++i;
      continue;
    }
    Object* target = delayedDestroys_[i].target.Get();
    // Erasing moves the next request into position i, so i does not advance. Due requests join the
    // queues below and are carried out in this pass; a target already gone is null and fails both
    // casts.
    delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto* entity = dynamic_cast<Entity*>(target)) Destroy(*entity);
    if (auto* component = dynamic_cast<Component*>(target)) Destroy(*component);
  }
  // Destroy hooks may ask for more destroys; those run in this same pass.
  for (size_t i = 0; i < componentDestroys_.size(); ++i) {
    if (Component* component = componentDestroys_[i].Get()) DestroyNow(*component);
  }
  componentDestroys_.clear();
  for (size_t i = 0; i < entityDestroys_.size(); ++i) {
    // An entity destroyed along with its parent earlier in this loop comes back null here.
    if (Entity* entity = entityDestroys_[i].Get()) DestroyNow(*entity);
  }
  entityDestroys_.clear();
}

void Runtime::DestroyNow(Component& component) {
  Entity& entity = *component.entity_;
  tasks_.StopAllOf(component);
  DisableComponent(component);
  if (component.created_) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
  // Stops tasks once more, since OnDisable or OnDestroy may have started new ones on a component
  // about to be freed.
  tasks_.StopAllOf(component);
  auto& components = entity.components_;
  auto it = std::find_if(components.begin(), components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it != components.end()) components.erase(it);
}

void Runtime::DestroyNow(Entity& entity) {
  entity.destroyRequested_ = true;
  // Dormant makes the whole subtree inactive, so each live component in it gets OnDisable before
  // the first OnDestroy is called.
  entity.dormant_ = true;
  UpdateActivation(entity);
  CallOnDestroy(entity);
  auto& siblings = entity.parent_ ? entity.parent_->children_ : entity.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& e) { return e.get() == &entity; });
  if (it == siblings.end()) return;
  // Taken out of the list before it is freed, so the siblings are already consistent when the
  // entity's destructor runs at the end of this scope.
  std::unique_ptr<Entity> doomed = std::move(*it);
  siblings.erase(it);
}

void Runtime::CallOnDestroy(Entity& entity) {
  for (size_t i = 0; i < entity.components_.size(); ++i) {
    Component& component = *entity.components_[i];
    if (component.created_) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    // OnDestroy may start tasks on an inactive entity only by mistake; none outlive it.
    tasks_.StopAllOf(component);
  }
  // Parents hear OnDestroy before their children, and components that never had OnCreate are
  // passed over.
  for (size_t i = 0; i < entity.children_.size(); ++i) CallOnDestroy(*entity.children_[i]);
}

}  // namespace engine
