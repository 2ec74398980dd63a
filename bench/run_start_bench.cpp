// What a run costs before it is played: building its scene up to the first whole frame, which
// the player waits through, and the cube pool made after it, before play starts.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "content/run_scene.h"
#include "core/time_controller.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "platform/sqlite_save_store.h"
#include "track/level_controller.h"

namespace {

constexpr float FRAME = 1.f / 60.f;

const content::GameContent& Content() {
  static const std::unique_ptr<content::GameContent> content = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    auto loaded = content::GameContent::Load(content::GameContent::DefaultFolder());
    loaded->Publish();
    return loaded;
  }();
  return *content;
}

// The run's scene loaded and its first whole frame stepped: the track laid, the start popup up.
void ShowRun(engine::Runtime& runtime) {
  engine::Random::InitState(1);
  runtime.Scenes().SetBuildList({content::RunScene(Content(), {.endless = true})});
  runtime.Scenes().LoadScene(content::RUN_SCENE);
  runtime.Step(FRAME);
  runtime.Step(FRAME);
}

// Each iteration's runtime is torn down untimed, before the next: the teardown is not what the
// player waits for.
void RunShown(benchmark::State& state) {
  auto runtime = std::make_unique<engine::Runtime>();
  Content();  // loaded, with a runtime to publish into, before anything is timed
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
    runtime = std::make_unique<engine::Runtime>();
    ShowRun(*runtime);
  }
  state.counters["entities"] = runtime->EntityCount();
}
BENCHMARK(RunShown)->Unit(benchmark::kMillisecond);

// From the shown run to play: the pool's cubes, made a few a frame while the popup waits or all
// at once when play starts, as here.
void PoolMadeAtPlay(benchmark::State& state) {
  auto runtime = std::make_unique<engine::Runtime>();
  Content();
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    ShowRun(*runtime);
    state.ResumeTiming();
    game::TimeController::StartGame();
  }
  state.counters["entities"] = runtime->EntityCount();
}
BENCHMARK(PoolMadeAtPlay)->Unit(benchmark::kMillisecond);

// Opening the save as every start does: the database looked at, without writing to it, to tell
// it is the game's and whole, then readied for the game's saves.
void SaveOpened(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "start-bench-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  {
    platform::SqliteSaveStore store(folder);
    for (int i = 0; i < 40; ++i) store.Save("key" + std::to_string(i), i, "progress");
  }
  for (auto _ : state) {
    platform::SqliteSaveStore store(folder);
    benchmark::DoNotOptimize(store.FileExists("progress"));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveOpened)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
