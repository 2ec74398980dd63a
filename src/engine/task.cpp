/*
 * Supplies the memory of task coroutines and the hand-over between a task and one it awaits.
 * Awaiting makes the child the leaf of the shared TaskState and runs it at once; when the child
 * ends, the leaf moves back to its parent. Frames are recycled through free lists, one per size
 * class.
 */
#include "engine/task.h"

#include <array>
#include <new>

#include "engine/task_scheduler.h"

namespace engine {
namespace {

// Free lists of coroutine frames by size class. Sanitizer builds use the system allocator so that
// use-after-free of a frame is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kSizeClass = 64;
constexpr std::size_t kSizeClasses = 32;
std::array<void*, kSizeClasses> freeFrames{};

// Rounds up to whole blocks of 64 bytes: a 100-byte frame gives 163 / 64 = class 2, a block of
// 128.
std::size_t SizeClassOf(std::size_t size) {
  return (size + kSizeClass - 1) / kSizeClass;
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
  std::size_t sizeClass = SizeClassOf(size);
  if (!kPoolFrames || sizeClass >= kSizeClasses) return ::operator new(size);
  if (void* frame = freeFrames[sizeClass]) {
    // A free frame holds the pointer to the next one in its first bytes, so the lists need no
    // memory of their own.
    freeFrames[sizeClass] = *static_cast<void**>(frame);
    return frame;
  }
  // Allocates the full class size, not the size asked for, so the block can later serve any frame
  // of its class.
  return ::operator new(sizeClass* kSizeClass);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) {
  std::size_t sizeClass = SizeClassOf(size);
  // Must make the same choice as operator new, or a block of the wrong size would enter a list.
  if (!kPoolFrames || sizeClass >= kSizeClasses) {
    ::operator delete(frame);
    return;
  }
  *static_cast<void**>(frame) = freeFrames[sizeClass];
  freeFrames[sizeClass] = frame;
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    promise.state->leaf = promise.continuation;
    return promise.continuation;
  }
  promise.state->finished = true;
  // With no parent to go on with, control returns to whoever resumed the chain. The frame stays
  // suspended at its end, so its failure can still be read until it is destroyed.
  return std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
  TaskState* state = parent.promise().state;
  child.promise().continuation = parent;
  child.promise().state = state;
  child.promise().wait = parent.promise().wait;
  state->leaf = child;
  return child;
}

void Task::ChildAwaiter::await_resume() const {
  // Raises the child's failure inside the awaiting task, which can catch it or fail in turn.
  if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

bool TaskHandle::IsRunning() const {
  return scheduler_ && scheduler_->IsRunning(slot_, generation_);
}

namespace detail {

double ScaledNow(Task::Handle task) {
  return task.promise().state->scheduler->GetTime().time;
}
double RealNow(Task::Handle task) {
  return task.promise().state->scheduler->GetTime().unscaledTime;
}

}  // namespace detail
}  // namespace engine
