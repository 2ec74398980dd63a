// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/scene_renderer_bench
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/post_process_volume.h"
#include "frontend/scene_renderer.h"
#include "offscreen_scene.h"

namespace {

// Each iteration draws the scene's 3D picture at 1280 x 720 into an offscreen picture and waits
// for it to be finished. The counters are what keeps the picture light: the vertices sent and the
// pixels shaded per pixel of the screen.
void TimeDrawing(benchmark::State& state, bench::OffscreenScene& scene,
                 frontend::SceneRenderer& renderer) {
  const int width = bench::OffscreenScene::WIDTH, height = bench::OffscreenScene::HEIGHT;
  const GLuint target = scene.Target();
  renderer.MeasureOverdraw(true);
  renderer.Draw(scene.Runtime(), width, height, target);
  const float overdraw = renderer.Overdraw();
  renderer.MeasureOverdraw(false);
  glFinish();
  for (auto _ : state) {
    renderer.Draw(scene.Runtime(), width, height, target);
    glFinish();
  }
  state.counters["vertices"] = renderer.Vertices();
  state.counters["shaded_per_pixel"] = overdraw;
  state.counters["draw_calls"] = renderer.DrawCalls();
}

// The run two seconds after play is pressed.
void BM_DrawRun(benchmark::State& state) {
  std::unique_ptr<bench::OffscreenScene> run = bench::OffscreenScene::Open(state);
  if (!run) return;
  run->PressPlay(120);
  // 1: in slowed time, whose fringes at the screen's edges take a pass of their own; 2: with the
  // backdrop and the sky drawn in every row, though the ground hides most of them; 3: under a
  // popup's dimming.
  if (state.range(0) == 1) {
    auto* volume = run->Runtime().FindComponent<engine::PostProcessVolume>();
    if (!volume) {
      state.SkipWithError("the run has no post-processing volume");
      return;
    }
    volume->chromaticAberrationIntensity = 1;
  }
  frontend::SceneRenderer scene;
  scene.CutHiddenRows(state.range(0) != 2);
  if (state.range(0) == 3) scene.ShadeBy(frontend::ScreenShade::Of(0, 0, 0, 0.6f));
  TimeDrawing(state, *run, scene);
}
BENCHMARK(BM_DrawRun)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The island two seconds after it opens: its tiles, props and the fog's clouds over them.
void BM_DrawIsland(benchmark::State& state) {
  std::unique_ptr<bench::OffscreenScene> island =
      bench::OffscreenScene::Open(state, content::ISLAND_SCENE_INDEX);
  if (!island) return;
  frontend::SceneRenderer scene;
  TimeDrawing(state, *island, scene);
}
BENCHMARK(BM_DrawIsland)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
