// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/scene_renderer_bench
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/post_process_volume.h"
#include "frontend/scene_renderer.h"
#include "offscreen_run.h"

namespace {

// The run two seconds after play is pressed, its 3D picture drawn at 1280 x 720 into an
// offscreen picture; each iteration draws it and waits for it to be finished. The counters are
// what keeps the picture light: the vertices sent and the pixels shaded per pixel of the screen.
void BM_DrawRun(benchmark::State& state) {
  std::unique_ptr<bench::OffscreenRun> run = bench::OffscreenRun::Open(state);
  if (!run) return;
  run->PressPlay(120);
  // 1: in slowed time, whose fringes at the screen's edges take a pass of their own; 2: with the
  // backdrop and the sky drawn in every row, though the ground hides most of them.
  if (state.range(0) == 1) {
    auto* volume = run->Runtime().FindComponent<engine::PostProcessVolume>();
    if (!volume) {
      state.SkipWithError("the run has no post-processing volume");
      return;
    }
    volume->chromaticAberrationIntensity = 1;
  }
  const int width = bench::OffscreenRun::WIDTH, height = bench::OffscreenRun::HEIGHT;
  const GLuint target = run->Target();
  frontend::SceneRenderer scene;
  scene.CutHiddenRows(state.range(0) != 2);
  scene.MeasureOverdraw(true);
  scene.Draw(run->Runtime(), width, height, target);
  const float overdraw = scene.Overdraw();
  scene.MeasureOverdraw(false);
  glFinish();
  for (auto _ : state) {
    scene.Draw(run->Runtime(), width, height, target);
    glFinish();
  }
  state.counters["vertices"] = scene.Vertices();
  state.counters["shaded_per_pixel"] = overdraw;
  state.counters["draw_calls"] = scene.DrawCalls();
}
BENCHMARK(BM_DrawRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
