// Logic time of one frame of the run level, early in a run (around cube 200) and late in the same
// run (around cube 20,000): the cost must not grow with the run.
#include <benchmark/benchmark.h>

#include "content/game_content.h"
#include "content/run_scene.h"
#include "core/time_controller.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "track/level_controller.h"

namespace {

constexpr float FRAME = 1.f / 60.f;

void StepUntilCube(engine::Runtime& runtime, int cube) {
  while (game::LevelController::CUBES_SPAWNED < cube) runtime.Step(FRAME);
}

void RunFrameAtCube(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  auto content = content::GameContent::Load(content::GameContent::DefaultFolder());
  engine::Runtime runtime;
  engine::Random::InitState(1);
  content->Publish();
  runtime.Scenes().SetBuildList({content::RunScene(*content, {.endless = true})});
  runtime.Scenes().LoadScene(content::RUN_SCENE);
  runtime.Step(FRAME);
  runtime.Step(FRAME);
  game::TimeController::StartGame();
  StepUntilCube(runtime, static_cast<int>(state.range(0)));
  for (auto _ : state) runtime.Step(FRAME);
  state.counters["cube"] = game::LevelController::CUBES_SPAWNED;
}
// A fixed count of frames keeps the measurement near the cube it names (about 300 cubes on).
BENCHMARK(RunFrameAtCube)
    ->Arg(200)
    ->Arg(20000)
    ->Iterations(3000)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
