#include "windowed_driver.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "content/game_content.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "frame_loop.h"
#include "frontend/frame_floor.h"
#include "frontend/frame_pacer.h"
#include "frontend/game_window.h"
#include "frontend/mixer_output.h"
#include "frontend/png_image.h"
#include "frontend/sdl_event_feed.h"
#include "game_session.h"
#include "window_module.h"

namespace app {
namespace {

// Frames of each floor picture timed after the game's frames, with --frame-floor.
constexpr int FLOOR_FRAMES = 240;
constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

}  // namespace

int RunWindowed(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  if (const std::string font = std::string(FONT_FOLDER) + "/DejaVuSans.ttf";
      !std::filesystem::exists(font)) {
    std::fprintf(stderr, "The game's font %s is missing (package fonts-dejavu-core).\n",
                 font.c_str());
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
  // Without a device the game plays on, silent; Open has said why.
  if (std::unique_ptr<frontend::MixerOutput> mixer = frontend::MixerOutput::Open()) {
    mixer->Prepare(session->Content().Clips());
    engine::Audio::Get().SetOutput(std::move(mixer));
  }

  const bool lockstep = options.framesGiven || options.screenshot.has_value();
  std::unique_ptr<FrameLoop> loop;
  try {
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    loop = std::make_unique<FrameLoop>(options, *session, FONT_FOLDER, lockstep, width, height);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "The game cannot draw: %s\n", failure.what());
    return 1;
  }
  window->SetVsync(!lockstep);
  frontend::FramePacer pacer(lockstep, window->RefreshSeconds());
  auto clockSeconds = [&](std::chrono::steady_clock::time_point at) {
    return std::chrono::duration<double>(at - started).count();
  };
  std::printf("Playing in a window (%s).\n", window->RendererName().c_str());

  bool reload = false;
  frontend::SdlEventFeed feed;
  engine::Input& input = engine::Input::Get();

  // A screenshot without --frames is of the default number of frames.
  const int frameLimit = lockstep ? options.frames : -1;
  bool hidden = false;
  bool quit = false;
  int frame = 0;
  int exitCode = 0;
  while (!quit && (frameLimit < 0 || frame < frameLimit) && !loop->RunsOver()) {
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
            loop->SetFocus(false);
          } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            loop->SetFocus(true);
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
          loop->SetFocus(false);
          hidden = true;
          session->GoingAway();
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          hidden = false;
          loop->SetFocus(true);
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
      loop->ReloadContent();
    }
    if (hidden && !lockstep) {
      // Nothing is drawn or stepped while nobody can see it; the clock starts afresh on return.
      SDL_WaitEventTimeout(nullptr, 100);
      loop->Resume(std::chrono::steady_clock::now());
      continue;
    }

    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    window->WindowSize(windowWidth, windowHeight);
    window->DrawableSize(width, height);
    feed.SetSizes(windowWidth, windowHeight, width, height);
    loop->Advance(frameStart, width, height);

    const bool lastFrame = frameLimit > 0 && frame + 1 == frameLimit;
    const bool screenshotFrame = lastFrame && options.screenshot.has_value();
    // Laid out first, and drawn only when the picture differs from the one on screen.
    const bool draws = pacer.ShouldDraw(loop->Prepare(width, height), screenshotFrame);
    if (draws) loop->Draw();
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
      loop->Drawn(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
              .count());
    }
    ++frame;
    const double wake = pacer.FrameEnds(clockSeconds(std::chrono::steady_clock::now()), draws);
    std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::duration<double>(wake)));
  }

  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s\n", loop->Summary().c_str());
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
    nlohmann::json record = loop->Record(frame);
    record["renderer"] = window->RendererName();
    record["wall_seconds"] = wallSeconds;
    if (options.frameFloor) {
      record["floor_clear_ms_median"] = floorClearMs;
      record["floor_fill_cubes_ms_median"] = floorFillCubesMs;
    }
    std::printf("%s\n", record.dump().c_str());
  }
  // The game goes before the window, whose context its renderers' buffers belong to.
  loop.reset();
  session.reset();
  return exitCode;
}

}  // namespace app

// What the executable finds by name once it has loaded this module (see window_module.h).
extern "C" __attribute__((visibility("default"))) int QuarterturnRunWindowed(
    const app::Options& options) {
  return app::RunWindowed(options);
}
