// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/ui_renderer_bench
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "frontend/ui_renderer.h"
#include "offscreen_scene.h"
#include "ui/ui_manager.h"

namespace {

// The run's start popup over its overlay at 1280 x 720, drawn into an offscreen picture; each
// iteration draws the UI and waits for the picture to be finished.
void BM_DrawStartPopup(benchmark::State& state) {
  std::unique_ptr<bench::OffscreenScene> run = bench::OffscreenScene::Open(state);
  if (!run) return;
  // 2: the run's overlay alone, once play is pressed; 3 and 4: the won popup and the won end
  // screen over it, opened a second before.
  if (state.range(0) >= 2) run->PressPlay(60);
  if (state.range(0) >= 3) {
    const content::GameContent& content = run->Content();
    game::UIManager* popups = game::UIManager::Instance();
    if (!popups) {
      state.SkipWithError("the run has no popups");
      return;
    }
    popups->OpenPopup(state.range(0) == 3 ? content.WonPopup() : content.EndScreenWon(), false);
    run->Frames(60);
  }
  const int width = bench::OffscreenScene::WIDTH, height = bench::OffscreenScene::HEIGHT;
  frontend::UiRenderer ui("/usr/share/fonts/truetype/dejavu");
  run->Target();
  for (int frame = 0; frame < 30; ++frame) {
    run->Frames(1);
    ui.Draw(width, height);
  }
  glFinish();
  const bool draw = state.range(0) != 0;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    if (draw) ui.Draw(width, height);
    glFinish();
  }
  state.counters["draw_calls"] = ui.DrawCalls();
}
// 0: only clearing the picture, for the cost of the picture itself; 1: with the UI drawn; 2: the
// run's overlay without the popup; 3: the won popup; 4: the won end screen.
BENCHMARK(BM_DrawStartPopup)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
