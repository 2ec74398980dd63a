// Run under a display, e.g. xvfb-run -a -s '-screen 0 1280x720x24'
// build/default/bench/scene_renderer_bench
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/scene_renderer.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"

namespace {

// The run two seconds after play is pressed, its 3D picture drawn at 1280 x 720 into an
// offscreen picture; each iteration draws it and waits for it to be finished. The counters are
// what keeps the picture light: the vertices sent and the pixels shaded per pixel of the screen.
void BM_DrawRun(benchmark::State& state) {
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
  unsigned buffers[2] = {}, target = 0;
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  {
    auto gameContent = content::GameContent::Load(content::GameContent::DefaultFolder());
    engine::Runtime runtime;
    engine::Screen::Get().width = width;
    engine::Screen::Get().height = height;
    gameContent->Publish();
    runtime.Scenes().SetBuildList(content::GameScenes(*gameContent, {}));
    runtime.Scenes().LoadScene(content::RUN_SCENE_INDEX);
    for (int frame = 0; frame < 300 && !game::OpenStartPopup(); ++frame) runtime.Step(1 / 60.f);
    if (game::GameStartPopup* popup = game::OpenStartPopup()) popup->playButton->onClick.Invoke();
    for (int frame = 0; frame < 120; ++frame) runtime.Step(1 / 60.f);

    frontend::SceneRenderer scene;
    scene.MeasureOverdraw(true);
    scene.Draw(runtime, width, height, target);
    const float overdraw = scene.Overdraw();
    scene.MeasureOverdraw(false);
    glFinish();
    for (auto _ : state) {
      scene.Draw(runtime, width, height, target);
      glFinish();
    }
    state.counters["vertices"] = scene.Vertices();
    state.counters["shaded_per_pixel"] = overdraw;
    state.counters["draw_calls"] = scene.DrawCalls();
  }
  glDeleteFramebuffers(1, &target);
  glDeleteRenderbuffers(2, buffers);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_DrawRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
