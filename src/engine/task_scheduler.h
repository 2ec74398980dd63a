#pragma once

#include <memory>
#include <vector>

#include "engine/task.h"
#include "engine/time.h"

namespace engine {

class Component;

struct TaskState {
  TaskScheduler* scheduler = nullptr;
  Task::Handle root;
  Task::Handle leaf;  // the innermost task of the chain, the one that waits
  TaskWait wait;
  uint64_t suspendedIn = 0;    // the frame of the last suspension; it resumes in a later one
  Component* owner = nullptr;  // the scheduler drops a task before its owner goes
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool running = false;
  bool executing = false;
  bool finished = false;
};

// Runs the tasks of one runtime, in the order they were started.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(Component& owner, Task task);
  void Stop(TaskHandle handle);
  void StopAllOf(const Component& owner);
  void StopAll();
  // Resumes every task whose wait is over; run once per frame.
  void ResumeDue();

  bool IsRunning(uint32_t slot, uint32_t generation) const;
  int RunningCount() const { return running_; }
  const Time& GetTime() const { return time_; }

 private:
  void Resume(TaskState& state);
  void Settle(TaskState& state);
  // For the waits that are not simply for the next frame. A condition that throws ends its task.
  bool WaitIsOver(TaskState& state);
  void End(TaskState& state);
  void Release(TaskState& state);

  const Time& time_;
  std::vector<std::unique_ptr<TaskState>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<TaskState*>
      order_;  // running tasks by start; ended ones leave a hole until compacted
  bool orderHasHoles_ = false;
  int running_ = 0;
};

}  // namespace engine
