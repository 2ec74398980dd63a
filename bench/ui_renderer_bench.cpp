// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/ui_renderer_bench
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/ui_renderer.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"

namespace {

// The run's start popup over its overlay at 1280 x 720, drawn into an offscreen picture; each
// iteration draws the UI and waits for the picture to be finished.
void BM_DrawStartPopup(benchmark::State& state) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    state.SkipWithError("no GLES3 context");
    return;
  }
  const int width = 1280, height = 720;
  unsigned colour = 0, target = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  {
    auto gameContent = content::GameContent::Load(content::GameContent::DefaultFolder());
    engine::Runtime runtime;
    engine::Screen::Get().width = width;
    engine::Screen::Get().height = height;
    gameContent->Publish();
    runtime.Scenes().SetBuildList(content::GameScenes(*gameContent, {}));
    runtime.Scenes().LoadScene(content::RUN_SCENE_INDEX);
    for (int frame = 0; frame < 300 && !game::OpenStartPopup(); ++frame) runtime.Step(1 / 60.f);
    // 2: the run's overlay alone, once play is pressed.
    if (state.range(0) == 2) {
      game::OpenStartPopup()->playButton->onClick.Invoke();
      for (int frame = 0; frame < 60; ++frame) runtime.Step(1 / 60.f);
    }
    frontend::UiRenderer ui("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (int frame = 0; frame < 30; ++frame) {
      runtime.Step(1 / 60.f);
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
  glDeleteFramebuffers(1, &target);
  glDeleteRenderbuffers(1, &colour);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
// 0: only clearing the picture, for the cost of the picture itself; 1: with the UI drawn; 2: the
// run's overlay without the popup.
BENCHMARK(BM_DrawStartPopup)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
