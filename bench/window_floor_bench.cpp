// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/window_floor_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "frontend/frame_floor.h"
#include "frontend/game_window.h"

namespace {

// The floor of a frame in a window like the game's, 1280 x 720 without vsync: each iteration
// draws the picture and presents it.
void BM_WindowFloor(benchmark::State& state) {
  std::unique_ptr<frontend::GameWindow> window;
  try {
    window = std::make_unique<frontend::GameWindow>("floor", 1280, 720);
  } catch (const std::runtime_error& failure) {
    state.SkipWithError(failure.what());
    return;
  }
  window->SetVsync(false);
  const auto picture = static_cast<frontend::FrameFloor::Picture>(state.range(0));
  int width = 0, height = 0;
  window->DrawableSize(width, height);
  {
    frontend::FrameFloor floor;
    for (int frame = 0; frame < 10; ++frame) {
      floor.Draw(picture, width, height);
      window->Swap();
    }
    for (auto _ : state) {
      floor.Draw(picture, width, height);
      window->Swap();
    }
  }
}
// 0: a clear and present; 1: a full-screen fill and 300 instanced cubes.
BENCHMARK(BM_WindowFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
