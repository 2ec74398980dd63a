/*
 * Starts, steps, stops and frees tasks, each held in a reusable slot. Start and ResumeDue both
 * step a task through Resume, which passes a finished or stopped one to Settle. Endings go through
 * End, which updates the counts, and Release, which frees the frame and the slot. A task's step
 * may itself start or stop tasks, so the lists can change during any loop over them.
 */
#include "engine/task_scheduler.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/log.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  StopAll();
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
  if (!owner.GetEntity().ActiveInHierarchy()) {
    Log::Warning(fmt::format("A task could not be started because the entity '{}' is inactive",
                             owner.GetEntity().name));
    return {};
  }
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    // Each state is allocated on its own because order_ and the promises keep pointers to it,
    // which must survive slots_ growing.
    slots_.push_back(std::make_unique<TaskState>());
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  TaskState& state = *slots_[slot];
  state.scheduler = this;
  state.slot = slot;
  // The scheduler owns the frame from here on; Release destroys it.
  state.root = state.leaf = task.release();
  state.root.promise().state = &state;
  state.root.promise().wait = &state.wait;
  state.owner = &owner;
  state.wait = {};
  state.running = true;
  state.finished = false;
  ++owner.runningTasks_;
  ++running_;
  order_.push_back(&state);
  // Made before the first step, since a task that ends within it has its generation raised by
  // Release. The handle then correctly reports that it is not running.
  TaskHandle handle(this, slot, state.generation);
  Resume(state);
  return handle;
}

bool TaskScheduler::IsRunning(uint32_t slot, uint32_t generation) const {
  return slot < slots_.size() && slots_[slot]->generation == generation && slots_[slot]->running;
}

void TaskScheduler::Stop(TaskHandle handle) {
  if (handle.scheduler_ != this || !IsRunning(handle.slot_, handle.generation_)) return;
  End(*slots_[handle.slot_]);
}

void TaskScheduler::StopAllOf(const Component& owner) {
  if (owner.runningTasks_ == 0) return;
  // Goes by index and rereads the size, because ending a task runs its cleanup, which may append
  // to order_ and invalidate iterators.
  for (size_t i = 0; i < order_.size(); ++i) {
    TaskState* state = order_[i];
    if (state && state->running && state->owner == &owner) End(*state);
  }
}

void TaskScheduler::StopAll() {
  for (size_t i = 0; i < order_.size(); ++i) {
    if (order_[i] && order_[i]->running) End(*order_[i]);
  }
}

void TaskScheduler::ResumeDue() {
  // Tasks started during the pass land beyond this count; Start has already given them their first
  // step.
  const size_t count = order_.size();
  const uint64_t frame = time_.frameCount;
  for (size_t i = 0; i < count; ++i) {
    TaskState* state = order_[i];
    // Passes over holes, stopped tasks, a task whose step is still under way, and those that
    // already suspended in this frame, so none is stepped twice in one frame.
    if (!state || !state->running || state->executing || state->suspendedIn >= frame) continue;
    const TaskWait::Kind kind = state->wait.kind;
    if (kind != TaskWait::Kind::NextFrame && kind != TaskWait::Kind::None && !WaitIsOver(*state)) {
      continue;
    }
    Resume(*state);
  }
  if (orderHasHoles_) {
    // Compacting waits until the pass is over, since removing entries earlier would shift tasks
    // under the index and skip some.
    std::erase(order_, nullptr);
    orderHasHoles_ = false;
  }
}

bool TaskScheduler::WaitIsOver(TaskState& state) {
  const TaskWait& wait = state.wait;
  try {
    switch (wait.kind) {
      case TaskWait::Kind::None:
      case TaskWait::Kind::NextFrame:
        return true;
      case TaskWait::Kind::ScaledSeconds:
        return time_.time >= wait.deadline;
      case TaskWait::Kind::RealSeconds:
        return time_.unscaledTime >= wait.deadline;
      case TaskWait::Kind::Until:
        return wait.poll(wait.pollTarget);
      case TaskWait::Kind::While:
        return !wait.poll(wait.pollTarget);
      case TaskWait::Kind::OtherTask:
        return !wait.other.IsRunning();
    }
  } catch (const std::exception& failure) {
    Log::Error(fmt::format("A task's wait condition failed: {}", failure.what()));
    // The task is suspended here, not executing, so this releases it at once; the caller must not
    // resume it, hence false.
    End(state);
    return false;
  }
  return true;
}

inline void TaskScheduler::Resume(TaskState& state) {
  state.executing = true;
  // A task suspended by an awaiter of another kind is due on the next frame.
  state.wait.kind = TaskWait::Kind::None;
  // Resumes the innermost task; when that one finishes, its parent goes on within this same call.
  state.leaf.resume();
  state.executing = false;
  // Every suspension hands control back here, within the frame it happened in.
  state.suspendedIn = time_.frameCount;
  if (state.finished || !state.running) [[unlikely]] {
    Settle(state);
  }
}

// Logs the failure of a finished task, then frees it. This runs after executing is cleared, so End
// can release the frame directly.
void TaskScheduler::Settle(TaskState& state) {
  if (state.finished) {
    if (state.root.promise().failure) {
      try {
        std::rethrow_exception(state.root.promise().failure);
      } catch (const std::exception& failure) {
        Log::Error(fmt::format("A task of '{}' failed: {}", state.owner->GetEntity().name,
                               failure.what()));
      } catch (...) {
        Log::Error(fmt::format("A task of '{}' failed", state.owner->GetEntity().name));
      }
    }
  }
  if (state.finished && state.running) {
    End(state);
  } else if (!state.running) {
    // Stopped from inside its own step: its frame could only go once it had suspended.
    Release(state);
  }
}

// Ends a task once; a repeated call does nothing. The counts drop immediately, but a task in the
// middle of its own step keeps its frame until Resume reaches Settle.
void TaskScheduler::End(TaskState& state) {
  if (!state.running) return;
  state.running = false;
  --running_;
  --state.owner->runningTasks_;
  if (!state.executing) Release(state);
}

void TaskScheduler::Release(TaskState& state) {
  Task::Handle root = std::exchange(state.root, {});
  state.leaf = {};
  state.owner = nullptr;
  // Makes every handle to the ended task stale before the slot is offered for reuse.
  ++state.generation;
  auto it = std::find(order_.begin(), order_.end(), &state);
  if (it != order_.end()) {
    *it = nullptr;
    // The entry is nulled rather than erased, so loops over order_ keep their positions.
    orderHasHoles_ = true;
  }
  freeSlots_.push_back(state.slot);
  // Last: destroying the frame runs the task's cleanup, which may start or stop other tasks.
  if (root) root.destroy();
}

}  // namespace engine
