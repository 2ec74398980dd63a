#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

class TaskScheduler;
struct TaskState;
struct TaskWait;

// Observes a running task; it never keeps one alive. Handles must not outlive their runtime.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool IsRunning() const;
  friend bool operator==(const TaskHandle&, const TaskHandle&) = default;

 private:
  friend class TaskScheduler;
  TaskHandle(TaskScheduler* scheduler, uint32_t slot, uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}
  TaskScheduler* scheduler_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A timed routine written as a coroutine. Component::StartTask runs it to its first wait at once;
// the runtime resumes it once per frame while its wait is over. Destroying a task destroys its
// frame, so cleanup inside it is ordinary RAII. Awaiting a Task runs it inside the awaiting one.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    TaskState* state = nullptr;
    TaskWait* wait = nullptr;  // the state's, at hand for the awaiters written inline below
    Handle continuation;       // the task awaiting this one, if any
    std::exception_ptr failure;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle finished) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    // Frames come from a pool, so starting tasks in play does not reach the system allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  ~Task();

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class TaskScheduler;
  explicit Task(Handle handle) : handle_(handle) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

// What a suspended task waits for.
struct TaskWait {
  enum class Kind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    While,
    OtherTask
  };
  Kind kind = Kind::None;
  double deadline = 0;
  bool (*poll)(const void*) = nullptr;
  const void* pollTarget = nullptr;
  TaskHandle other;
};

namespace detail {
// The wait of the suspending task; only the fields its kind reads need setting.
inline TaskWait& WaitOf(Task::Handle task, TaskWait::Kind kind) {
  TaskWait& wait = *task.promise().wait;
  wait.kind = kind;
  return wait;
}
double ScaledNow(Task::Handle task);
double RealNow(Task::Handle task);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (the time scale stretches it).
struct WaitSeconds : detail::WaitBase {
  explicit WaitSeconds(float duration) : seconds(duration) {}
  void await_suspend(Task::Handle task) const {
    detail::WaitOf(task, TaskWait::Kind::ScaledSeconds).deadline =
        detail::ScaledNow(task) + seconds;
  }
  float seconds;
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds : detail::WaitBase {
  explicit WaitRealSeconds(float duration) : seconds(duration) {}
  void await_suspend(Task::Handle task) const {
    detail::WaitOf(task, TaskWait::Kind::RealSeconds).deadline = detail::RealNow(task) + seconds;
  }
  float seconds;
};

// Waits until the next frame.
struct NextFrame : detail::WaitBase {
  void await_suspend(Task::Handle task) const { detail::WaitOf(task, TaskWait::Kind::NextFrame); }
};

// Goes on at once when the condition holds; otherwise checks it once per frame.
template <class Condition>
struct WaitUntil {
  explicit WaitUntil(Condition check) : condition(std::move(check)) {}
  bool await_ready() { return condition(); }
  void await_suspend(Task::Handle task) const {
    TaskWait& wait = detail::WaitOf(task, TaskWait::Kind::Until);
    wait.poll = [](const void* target) { return (*static_cast<const Condition*>(target))(); };
    wait.pollTarget = &condition;
  }
  void await_resume() const noexcept {}
  Condition condition;
};

// Goes on at once when the condition does not hold; otherwise checks it once per frame.
template <class Condition>
struct WaitWhile {
  explicit WaitWhile(Condition check) : condition(std::move(check)) {}
  bool await_ready() { return !condition(); }
  void await_suspend(Task::Handle task) const {
    TaskWait& wait = detail::WaitOf(task, TaskWait::Kind::While);
    wait.poll = [](const void* target) { return (*static_cast<const Condition*>(target))(); };
    wait.pollTarget = &condition;
  }
  void await_resume() const noexcept {}
  Condition condition;
};

// Waits until another task has ended.
struct WaitForTask {
  explicit WaitForTask(TaskHandle task) : other(task) {}
  bool await_ready() const { return !other.IsRunning(); }
  void await_suspend(Task::Handle task) const {
    detail::WaitOf(task, TaskWait::Kind::OtherTask).other = other;
  }
  void await_resume() const noexcept {}
  TaskHandle other;
};

}  // namespace engine
