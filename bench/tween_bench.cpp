// Cost of the tween step, and proof that a warm step allocates nothing: every operator new of
// the program is counted, and each benchmark reports the allocations per step it saw.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_count.h"
#include "engine/runtime.h"
#include "platform/tween.h"

namespace {

using platform::Ease;
using platform::RotateMode;
using platform::TweenService;

constexpr float FRAME = 1 / 60.f;

void StepService(TweenService& tweens) {
  tweens.OnFrameStage(engine::FrameStage::Tweens);
}

// Long moves that stay running: the plain per-frame cost of N tweens.
void BM_StepRunningMoves(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.time.deltaTime = FRAME;
  runtime.time.unscaledDeltaTime = FRAME;
  TweenService& tweens = TweenService::Get();
  const long atStart = bench::Allocations();
  for (int i = 0; i < state.range(0); ++i) {
    engine::Entity& entity = runtime.CreateEntity("mover");
    tweens.Move(entity.GetTransform(), {10, 0, 0}, 1e6f, {.ease = Ease::InOutCubic});
  }
  StepService(tweens);
  const long before = bench::Allocations();
  for (auto _ : state) StepService(tweens);
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  // Not zero: shows the counter sees the entities and pool chunks being made.
  state.counters["allocs/setup"] = static_cast<double>(before - atStart);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRunningMoves)->Arg(100)->Arg(1000)->Arg(10000);

// Cubes turning without pause: each turn's completion starts the next, so records are released
// and reused every few frames. Once the pool is warm, that churn allocates nothing either.
struct Turner {
  engine::Transform* transform;
  void Turn() {
    TweenService::Get().Rotate(
        *transform, {90, 0, 0}, 0.25f, RotateMode::Add,
        {.ease = Ease::Linear, .relative = true, .unscaledTime = true, .onComplete = [this] {
           Turn();
         }});
  }
};

void BM_StepChainedTurns(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.time.deltaTime = FRAME;
  runtime.time.unscaledDeltaTime = FRAME;
  TweenService& tweens = TweenService::Get();
  std::vector<Turner> turners(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < turners.size(); ++i) {
    turners[i].transform = &runtime.CreateEntity("cube").GetTransform();
    turners[i].Turn();
    // Started in fifteen batches a frame apart, so some turns end in every step.
    if (i % (turners.size() / 15 + 1) == 0) StepService(tweens);
  }
  for (int frame = 0; frame < 30; ++frame) StepService(tweens);
  const long before = bench::Allocations();
  for (auto _ : state) StepService(tweens);
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepChainedTurns)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
