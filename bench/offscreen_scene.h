#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/game_window.h"
#include "frontend/render_target.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"

namespace bench {

// A shipped scene at 1280 x 720, with a window's GLES3 context and an offscreen picture of that
// size to draw it into. The run level is stepped until its start popup is open, another scene for
// two seconds.
class OffscreenScene {
 public:
  static constexpr int WIDTH = 1280, HEIGHT = 720;

  // Says why on the benchmark's state and gives none when there is no context to draw with.
  static std::unique_ptr<OffscreenScene> Open(benchmark::State& state,
                                              int scene = content::RUN_SCENE_INDEX) {
    std::unique_ptr<frontend::GameWindow> window;
    try {
      window = std::make_unique<frontend::GameWindow>("bench", WIDTH, HEIGHT);
    } catch (const std::runtime_error& failure) {
      state.SkipWithError(failure.what());
      return nullptr;
    }
    return std::unique_ptr<OffscreenScene>(new OffscreenScene(std::move(window), scene));
  }

  // The player presses play; the run goes on for this many frames.
  void PressPlay(int frames) {
    if (game::GameStartPopup* popup = game::OpenStartPopup()) popup->playButton->onClick.Invoke();
    Frames(frames);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) runtime_.Step(1 / 60.f);
  }
  engine::Runtime& Runtime() { return runtime_; }
  const content::GameContent& Content() const { return *content_; }
  // Binds the offscreen picture for drawing.
  GLuint Target() {
    picture_.Bind(WIDTH, HEIGHT);
    return picture_.Framebuffer();
  }

 private:
  OffscreenScene(std::unique_ptr<frontend::GameWindow> window, int scene)
      : window_(std::move(window)) {
    engine::Screen::Get().width = WIDTH;
    engine::Screen::Get().height = HEIGHT;
    content_->Publish();
    runtime_.Scenes().SetBuildList(content::GameScenes(*content_, {}));
    runtime_.Scenes().LoadScene(scene);
    if (scene != content::RUN_SCENE_INDEX) {
      Frames(120);
      return;
    }
    for (int frame = 0; frame < 300 && !game::OpenStartPopup(); ++frame) runtime_.Step(1 / 60.f);
  }

  // The context first made and last gone; the content outlives the runtime that reaches it.
  std::unique_ptr<frontend::GameWindow> window_;
  frontend::RenderTarget picture_;
  std::unique_ptr<content::GameContent> content_ =
      content::GameContent::Load(content::GameContent::DefaultFolder());
  engine::Runtime runtime_;
};

}  // namespace bench
