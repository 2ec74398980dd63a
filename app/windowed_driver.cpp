#include "windowed_driver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "autopilot.h"
#include "content/game_content.h"
#include "engine/audio.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frame_figures.h"
#include "frontend/frame_floor.h"
#include "frontend/frame_pacer.h"
#include "frontend/game_window.h"
#include "frontend/mixer_output.h"
#include "frontend/picture_hash.h"
#include "frontend/png_image.h"
#include "frontend/pointer_feed.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "game_session.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"
#include "window_module.h"

namespace app {
namespace {

constexpr double STEP_SECONDS = 1.0 / 60.0;
constexpr int STEPS_A_SECOND = 60;
// Frames of each floor picture timed after the game's frames, with --frame-floor.
constexpr int FLOOR_FRAMES = 240;
// The slowest frames the record names, to say where the time went.
constexpr size_t SLOWEST_NAMED = 5;
// More steps than this in one drawn frame and the game slows down instead of racing to catch up.
constexpr int MAX_STEPS_PER_FRAME = 4;
constexpr double STEP_SLACK_SECONDS = 0.002;
constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Application focus as the runtime sees it: said once per change, whichever event brought it.
class FocusState {
 public:
  void Set(engine::Runtime& runtime, bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    runtime.SetFocus(focused);
  }

 private:
  bool focused_ = true;
};

// What the player looked at last, for whoever checks a screenshot: the open popup, or "".
std::string OpenPopupName() {
  const game::UIManager* popups = game::UIManager::Instance();
  const engine::Entity* popup = popups ? popups->OpenPopupEntity() : nullptr;
  return popup ? popup->name : "";
}

// F5: the content again from its folder. Content with problems is refused: the game goes on as
// it was, and the problems are told on screen and in full in the terminal.
void ReloadContent(GameSession& session) {
  const std::optional<std::string> problems = session.ReloadContent();
  if (!problems) {
    std::printf("Reloaded the content.\n");
    return;
  }
  std::fprintf(stderr, "The content was not reloaded:\n%s\n", problems->c_str());
  const size_t lines =
      static_cast<size_t>(std::count(problems->begin(), problems->end(), '\n')) + 1;
  std::string shown = problems->substr(0, problems->find('\n'));
  if (lines > 1) shown += " (and " + std::to_string(lines - 1) + " more: see the terminal)";
  if (game::NotificationHandler* notifications = game::NotificationHandler::Instance()) {
    notifications->ShowNotification(game::TypeNotification::ERROR, "Content not reloaded", shown);
  }
}

}  // namespace

int RunWindowed(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  if (!std::filesystem::exists(FONT_PATH)) {
    std::fprintf(stderr, "The game's font %s is missing (package fonts-dejavu-core).\n", FONT_PATH);
    return 1;
  }
  std::unique_ptr<frontend::GameWindow> window;
  try {
    window = std::make_unique<frontend::GameWindow>("Quarterturn", options.windowWidth,
                                                    options.windowHeight);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "The game window cannot open: %s\n", failure.what());
    return NO_WINDOW;
  }
  std::unique_ptr<GameSession> session = GameSession::Start(options, "boot");
  if (!session) return 1;
  engine::Runtime& runtime = session->Runtime();
  // Without a device the game plays on, silent; Open has said why.
  engine::Audio::Get().SetOutput(frontend::MixerOutput::Open());
  // Every clip rendered beside the frame loop, so a sound's first play costs no frame. The thread
  // holds the clips it renders, whatever a reload of the content does meanwhile.
  std::jthread clipRenderer([clips = session->Content().Clips()] {
    for (const engine::AudioClipRef& clip : clips) clip->Samples();
  });

  std::unique_ptr<frontend::SceneRenderer> scene;
  std::unique_ptr<frontend::UiRenderer> ui;
  try {
    scene = std::make_unique<frontend::SceneRenderer>();
    ui = std::make_unique<frontend::UiRenderer>(FONT_PATH);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "The game cannot draw: %s\n", failure.what());
    return 1;
  }
  {
    // Every pipeline built now, before the first frame, so none is built in play.
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    scene->Warm(width, height);
  }
  scene->MeasureOverdraw(options.overdraw);
  const bool lockstep = options.framesGiven || options.screenshot.has_value();
  window->SetVsync(!lockstep);
  frontend::FramePacer pacer(lockstep, window->RefreshSeconds());
  auto clockSeconds = [&](std::chrono::steady_clock::time_point at) {
    return std::chrono::duration<double>(at - started).count();
  };
  std::printf("Playing in a window (%s).\n", window->RendererName().c_str());

  std::unique_ptr<Autopilot> autopilot;
  auto startAutopilot = [&] {
    if (!options.autopilot) return;
    autopilot = std::make_unique<Autopilot>(runtime);
    autopilot->readingSeconds = 2;
    autopilot->continues = !options.noContinues;
  };
  startAutopilot();
  bool reload = false;
  frontend::PointerFeed feed;
  FocusState focus;
  engine::Input& input = engine::Input::Get();
  engine::Screen& screen = engine::Screen::Get();

  // A screenshot without --frames is of the default number of frames.
  const int frameLimit = lockstep ? options.frames : -1;
  // The figures of every frame asked for, or of the latest minute of an open-ended game, in
  // space taken once. Frame times leave out the first second of play, whose frames draw things
  // for the first time and load what the game opens with.
  const size_t kept = static_cast<size_t>(frameLimit > 0 ? frameLimit : 3600);
  FrameFigures frameMs;
  int stepsTaken = 0;
  int drawnInFirstSecond = 0;
  std::vector<int> drawCalls, uiDrawCalls;
  drawCalls.reserve(kept);
  uiDrawCalls.reserve(kept);
  std::vector<int> vertices;  // of the 3D picture, as the draw calls
  vertices.reserve(kept);
  double overdrawSum = 0;
  double owed = 0;  // real seconds not yet stepped
  auto last = std::chrono::steady_clock::now();
  bool hidden = false;
  bool quit = false;
  int frame = 0;
  int drawn = 0;  // frames whose picture changed, so they were drawn
  int exitCode = 0;
  while (!quit && (frameLimit < 0 || frame < frameLimit)) {
    const auto frameStart = std::chrono::steady_clock::now();
    pacer.FrameBegins(clockSeconds(frameStart));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            feed.Release(input);
            focus.Set(runtime, false);
          } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focus.Set(runtime, true);
          } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            hidden = true;
          } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN) {
            hidden = false;
            pacer.Expose();
          } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            pacer.Expose();
          }
          break;
        // On a phone the game may be killed in the background without warning; every change is
        // already saved, so going there only needs the pause that focus loss brings.
        case SDL_APP_WILLENTERBACKGROUND:
          feed.Release(input);
          focus.Set(runtime, false);
          hidden = true;
          session->GoingAway();
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          hidden = false;
          focus.Set(runtime, true);
          break;
        case SDL_KEYDOWN:
          // F5 tries content edited while the game runs, in the scene the player is in.
          if (event.key.keysym.sym == SDLK_F5 && !event.key.repeat) reload = true;
          feed.Feed(event, input);
          break;
        default:
          feed.Feed(event, input);
          break;
      }
    }
    if (quit) break;
    if (reload) {
      reload = false;
      // The autopilot knows the scene that is about to go.
      autopilot.reset();
      ReloadContent(*session);
      startAutopilot();
    }
    if (hidden && !lockstep) {
      // Nothing is drawn or stepped while nobody can see it; the clock starts afresh on return.
      SDL_WaitEventTimeout(nullptr, 100);
      last = std::chrono::steady_clock::now();
      continue;
    }

    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    window->WindowSize(windowWidth, windowHeight);
    window->DrawableSize(width, height);
    feed.SetSizes(windowWidth, windowHeight, width, height);
    screen.width = width;
    screen.height = height;

    int steps = 1;
    if (!lockstep) {
      const auto now = std::chrono::steady_clock::now();
      owed += std::chrono::duration<double>(now - last).count();
      last = now;
      // A display frame that comes a hair early still takes its step, or a 60 Hz display would
      // stutter between none and two.
      steps = static_cast<int>((owed + STEP_SLACK_SECONDS) / STEP_SECONDS);
      owed -= steps * STEP_SECONDS;
      if (steps > MAX_STEPS_PER_FRAME) {
        steps = MAX_STEPS_PER_FRAME;
        owed = 0;
      }
    }
    const bool firstSecond = stepsTaken < STEPS_A_SECOND;
    for (int s = 0; s < steps; ++s) {
      if (autopilot) autopilot->BeforeFrame();
      runtime.Step(static_cast<float>(STEP_SECONDS));
    }
    stepsTaken += steps;

    const bool lastFrame = frameLimit > 0 && frame + 1 == frameLimit;
    const bool screenshotFrame = lastFrame && options.screenshot.has_value();
    // Laid out first, and drawn only when the picture differs from the one on screen.
    frontend::PictureHash shown;
    shown.Add(scene->Prepare(runtime, width, height));
    shown.Add(ui->Prepare(width, height));
    const bool draws = pacer.ShouldDraw(shown.Value(), screenshotFrame);
    if (draws) {
      scene->Submit();
      ui->Submit();
    }
    if (screenshotFrame) {
      frontend::PngImage picture{width, height, window->ReadPixels(width, height)};
      try {
        picture.Write(*options.screenshot);
        std::printf("Wrote the last frame to %s (%d x %d).\n", options.screenshot->c_str(), width,
                    height);
      } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "The screenshot was not written: %s\n", failure.what());
        exitCode = 1;
      }
    }
    if (draws) {
      window->Swap();
      const int calls = scene->DrawCalls() + ui->DrawCalls();
      const double spent =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
              .count();
      if (firstSecond) {
        ++drawnInFirstSecond;
      } else {
        frameMs.Add(spent);
      }
      if (drawCalls.size() < kept) {
        drawCalls.push_back(calls);
        uiDrawCalls.push_back(ui->DrawCalls());
        vertices.push_back(scene->Vertices());
      } else {
        drawCalls[static_cast<size_t>(drawn) % kept] = calls;
        uiDrawCalls[static_cast<size_t>(drawn) % kept] = ui->DrawCalls();
        vertices[static_cast<size_t>(drawn) % kept] = scene->Vertices();
      }
      overdrawSum += scene->Overdraw();
      ++drawn;
    }
    ++frame;
    const double wake = pacer.FrameEnds(clockSeconds(std::chrono::steady_clock::now()), draws);
    std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::duration<double>(wake)));
  }

  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int width = 0, height = 0;
  window->DrawableSize(width, height);
  const uint64_t measured = frameMs.Count();
  std::printf(
      "Drew %d frames, ending in %s: median %.2f ms a frame, %d draw calls; replay with --seed "
      "%llu.\n",
      drawn, runtime.Scenes().GetActiveScene().Name().c_str(), frameMs.LastMedian(measured),
      Median(drawCalls), static_cast<unsigned long long>(session->Seed()));
  // In the same window, once the game is done with it, so the ratio is read from one run.
  double floorClearMs = 0, floorFillCubesMs = 0;
  if (options.frameFloor) {
    try {
      frontend::FrameFloor floor;
      window->SetVsync(false);
      floorClearMs = floor.MedianMs(frontend::FrameFloor::Picture::Clear, *window, FLOOR_FRAMES);
      floorFillCubesMs =
          floor.MedianMs(frontend::FrameFloor::Picture::FillAndCubes, *window, FLOOR_FRAMES);
      std::printf("The window's floor: %.2f ms a clear, %.2f ms a fill with cubes.\n", floorClearMs,
                  floorFillCubesMs);
    } catch (const std::runtime_error& failure) {
      std::fprintf(stderr, "The window's floor cannot be drawn: %s\n", failure.what());
      exitCode = 1;
    }
  }
  if (options.json) {
    nlohmann::json slowest = nlohmann::json::array();
    for (const FrameFigures::Slow& slow : frameMs.LastSlowest(measured, SLOWEST_NAMED)) {
      slowest.push_back({{"frame", drawnInFirstSecond + slow.index}, {"ms", slow.value}});
    }
    nlohmann::json record{
        {"scene", runtime.Scenes().GetActiveScene().Name()},
        {"seed", session->Seed()},
        {"popup", OpenPopupName()},
        {"frames", frame},
        {"frames_drawn", drawn},
        {"drawable", {width, height}},
        {"renderer", window->RendererName()},
        {"draw_calls_median", Median(drawCalls)},
        {"draw_calls_max",
         drawCalls.empty() ? 0 : *std::max_element(drawCalls.begin(), drawCalls.end())},
        {"ui_draw_calls_median", Median(uiDrawCalls)},
        {"vertices_median", Median(vertices)},
        {"frame_ms_median", frameMs.LastMedian(measured)},
        {"frame_ms_p90", frameMs.LastPercentile(measured, 0.9)},
        {"frame_ms_max", frameMs.LastMax(measured)},
        {"slowest_frames", slowest},
        {"wall_seconds", wallSeconds},
    };
    if (options.frameFloor) {
      record["floor_clear_ms_median"] = floorClearMs;
      record["floor_fill_cubes_ms_median"] = floorFillCubesMs;
    }
    if (options.overdraw) record["overdraw_mean"] = drawn > 0 ? overdrawSum / drawn : 0.0;
    std::printf("%s\n", record.dump().c_str());
  }
  // The runtime goes before the window, whose context its renderers' buffers belong to.
  autopilot.reset();
  ui.reset();
  scene.reset();
  session.reset();
  return exitCode;
}

}  // namespace app

// What the executable finds by name once it has loaded this module (see window_module.h).
extern "C" __attribute__((visibility("default"))) int QuarterturnRunWindowed(
    const app::Options& options) {
  return app::RunWindowed(options);
}
