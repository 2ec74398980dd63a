// Per-frame costs of the runtime: ticking components, raising events, resuming tasks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/coroutine.h"
#include "engine/event.h"
#include "engine/runtime.h"

namespace {

class Ticker : public engine::Component {
 public:
  void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

void FrameWithTickingComponents(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) runtime.CreateEntity("ticker").AddComponent<Ticker>();
  runtime.Step(1 / 60.f);
  for (auto _ : state) runtime.Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithTickingComponents)->Arg(1000);

class Listener : public engine::Component {
 public:
  void Heard(int value) { benchmark::DoNotOptimize(sum += value); }
  int sum = 0;
};

void EventRaise(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Event<int> event;
  for (int i = 0; i < state.range(0); ++i) {
    auto& listener = runtime.CreateEntity("listener").AddComponent<Listener>();
    event.Subscribe(&listener, &Listener::Heard);
  }
  for (auto _ : state) event.Raise(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EventRaise)->Arg(1)->Arg(10)->Arg(100);

class Waiter : public engine::Component {};

// Counts a step and waits for the next frame, forever. A plain function, so its frame keeps what
// it is given: a lambda's captures would die with the lambda.
engine::Task CountFrames(int& steps) {
  while (true) {
    ++steps;
    co_await engine::NextFrame();
  }
}

void StartWaiters(engine::Runtime& runtime, int64_t count, int& steps) {
  auto& owner = runtime.CreateEntity("waiter").AddComponent<Waiter>();
  for (int64_t i = 0; i < count; ++i) owner.StartTask(CountFrames(steps));
}

void TaskResume(benchmark::State& state) {
  engine::Runtime runtime;
  int steps = 0;
  StartWaiters(runtime, state.range(0), steps);
  for (auto _ : state) runtime.Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(TaskResume)->Arg(1)->Arg(1000);

// The scheduler's own share of a frame of waiting tasks, without the rest of the frame.
void TaskSchedulerResumeDue(benchmark::State& state) {
  engine::Runtime runtime;
  int steps = 0;
  StartWaiters(runtime, state.range(0), steps);
  for (auto _ : state) {
    ++runtime.time.frameCount;
    runtime.Tasks().ResumeDue();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(TaskSchedulerResumeDue)->Arg(1000);

// The floor the tasks are held to: resuming coroutines that do the same step and wait for
// nothing but the next resume.
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop(int& steps) {
  while (true) {
    ++steps;
    co_await std::suspend_always();
  }
}

void BareCoroutineResume(benchmark::State& state) {
  int steps = 0;
  std::vector<std::coroutine_handle<>> routines;
  for (int i = 0; i < state.range(0); ++i) routines.push_back(BareLoop(steps).handle);
  for (auto _ : state) {
    for (std::coroutine_handle<> routine : routines) routine.resume();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(steps);
  for (std::coroutine_handle<> routine : routines) routine.destroy();
}
BENCHMARK(BareCoroutineResume)->Arg(1)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
