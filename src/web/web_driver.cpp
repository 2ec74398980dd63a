#include "web/web_driver.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/interface_builders.h"
#include "content/island_scene.h"
#include "core/time_controller.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frame_loop.h"
#include "frontend/pointer_feed.h"
#include "game_session.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/level_controller.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"
#include "ui/ui_manager.h"
#include "web/browser_save_sync.h"
#include "web/web_audio_output.h"
#include "windowed_driver.h"

namespace web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* CANVAS = "#canvas";
// Packed into the page's data beside the content.
constexpr const char* FONT_FOLDER = "/fonts";
constexpr const char* SAVE_FOLDER = "/saves";
// The page's record is written this often, however slow the frames, and whenever something it
// tells has ended.
constexpr double RECORD_EVERY_MS = 200;
// The cubes ahead of the runner the record places on the page, for a test's finger.
constexpr int CUBES_PLACED = 6;
// A browser's wheel gives pixels; a desktop's notch is about this many.
constexpr double WHEEL_PIXELS_PER_NOTCH = 100;

// Given by web_driver.library.js.
extern "C" {
void quarterturn_publish(const char* json);
void quarterturn_safe_area(double* insets);
void quarterturn_canvas_offset(double* at);
}

std::optional<engine::Key> KeyOf(const char* key) {
  struct Named {
    const char* name;
    engine::Key key;
  };
  static constexpr Named KEYS[] = {
      {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
      {"ArrowUp", engine::Key::Up},     {"ArrowDown", engine::Key::Down},
      {"Escape", engine::Key::Escape},  {" ", engine::Key::Space},
      {"Enter", engine::Key::Enter},
  };
  for (const Named& named : KEYS) {
    if (std::strcmp(named.name, key) == 0) return named.key;
  }
  return std::nullopt;
}

// Everything the page's game holds: it outlives main, since the browser calls back for frames.
struct Page {
  explicit Page(const app::Options& given) : options(given) {
    // The page's saves are in the browser's storage, which the page mounts there.
    if (!options.saveDir) options.saveDir = SAVE_FOLDER;
  }

  app::Options options;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::FrameLoop> loop;
  WebAudioOutput* audio = nullptr;  // owned by the audio module once set
  frontend::PointerFeed feed;
  bool lockstep = false;
  bool hidden = false;
  bool done = false;
  int frame = 0;
  int frameLimit = -1;
  // The canvas as the page lays it out, in CSS pixels, and its drawing buffer in device pixels.
  double cssWidth = 0, cssHeight = 0;
  int width = 0, height = 0;
  double pixelRatio = 1;
  uint64_t shown = 0;  // fingerprint of the picture on the canvas
  bool redraw = true;
  int cubeTurns = 0;
  double publishedAt = 0;  // the page's clock, in ms
  double firstFrameMs = -1;
};

engine::Vec2 CssPoint(const Page& page, engine::Vec2 drawable) {
  return {static_cast<float>(drawable.x / page.pixelRatio),
          static_cast<float>((page.height - drawable.y) / page.pixelRatio)};
}

// Sizes the drawing buffer to the canvas's laid-out size at the device's pixel ratio.
void FollowCanvasSize(Page& page) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  if (cssWidth == page.cssWidth && cssHeight == page.cssHeight && ratio == page.pixelRatio) return;
  page.cssWidth = cssWidth;
  page.cssHeight = cssHeight;
  page.pixelRatio = ratio > 0 ? ratio : 1;
  page.width = std::max(1, static_cast<int>(std::lround(cssWidth * page.pixelRatio)));
  page.height = std::max(1, static_cast<int>(std::lround(cssHeight * page.pixelRatio)));
  emscripten_set_canvas_element_size(CANVAS, page.width, page.height);
  page.feed.SetSizes(static_cast<int>(std::lround(cssWidth)),
                     static_cast<int>(std::lround(cssHeight)), page.width, page.height);
  double insets[4] = {};
  quarterturn_safe_area(insets);
  engine::SafeInsets& safe = engine::Screen::Get().safeInsets;
  auto pixels = [&](double css) { return static_cast<int>(std::lround(css * page.pixelRatio)); };
  safe = {pixels(insets[0]), pixels(insets[1]), pixels(insets[2]), pixels(insets[3])};
  page.redraw = true;
}

nlohmann::json Placed(const Page& page, const engine::RectTransform* rect) {
  if (!rect) return nullptr;
  const engine::Vec2 at = CssPoint(page, rect->ScreenRect().Center());
  return {{"x", at.x}, {"y", at.y}};
}

// The PLAY button on screen: the first screen's or the island menu's, else the run's start
// popup's.
nlohmann::json PlayButton(Page& page) {
  for (engine::Button* button : page.session->Runtime().FindComponents<engine::Button>()) {
    const std::string& name = button->GetEntity().name;
    if ((name == content::START_MENU_PLAY.Name() || name == content::ISLAND_MENU_PLAY.Name()) &&
        button->IsInteractable()) {
      return Placed(page, button->GetEntity().GetComponent<engine::RectTransform>());
    }
  }
  game::GameStartPopup* popup = game::OpenStartPopup();
  if (popup && popup->playButton && popup->playButton->IsInteractable()) {
    return Placed(page, popup->playButton->GetEntity().GetComponent<engine::RectTransform>());
  }
  return nullptr;
}

// The cubes ahead of the runner a finger could turn, with the angle their faces stand at.
nlohmann::json CubesAhead(const Page& page) {
  nlohmann::json cubes = nlohmann::json::array();
  game::LevelController* track = game::LevelController::Instance();
  engine::Camera* camera = engine::Camera::Main();
  if (!track || !track->player || !camera) return cubes;
  const float runnerZ = track->player->GetTransform().Position().z;
  const float nearest = runnerZ + 3 + track->player->speed;
  for (game::Cube* cube : page.session->Runtime().FindComponents<game::Cube>()) {
    if (static_cast<int>(cubes.size()) == CUBES_PLACED) break;
    const engine::Vec3 position = cube->GetTransform().Position();
    // Far enough that the runner is not on it before a finger's drag is over (a second of
    // running: a drag takes a quarter of that, or more on a page that draws slowly), and near
    // enough to be laid: the track reaches only about minimumActiveCubes ahead, so two seconds of
    // running left the last cube or none.
    if (!cube->IsActive || position.z < nearest || position.z > runnerZ + 30) continue;
    const engine::Vec3 pixel = camera->WorldToScreenPoint(position + engine::Vec3{0, 1, 0});
    if (pixel.z <= 0) continue;
    const engine::Vec2 at = CssPoint(page, {pixel.x, pixel.y});
    const engine::Vec3 up = cube->GetTransform().Rotation() * engine::Vec3{0, 1, 0};
    cubes.push_back({{"number", cube->CubeNumber},
                     {"x", at.x},
                     {"y", at.y},
                     {"degrees", std::atan2(up.z, up.y) * 180 / 3.14159265358979}});
  }
  return cubes;
}

// Whether the run stands still for the player: its runner paused, or its resume countdown held.
bool IsPlayHeld() {
  const game::LevelController* run = game::LevelController::Instance();
  return run && ((run->player && run->player->IsPaused()) || run->IsCountdownHeld());
}

// The scene as --scene and the page's address name it, where they do.
std::string SceneName(const std::string& scene) {
  if (scene == content::RUN_SCENE) return "run";
  if (scene == content::ISLAND_SCENE) return "island";
  if (scene == content::START_SCENE) return "boot";
  return scene;
}

// The nearest of the cubes ahead, the one a finger would turn next.
nlohmann::json NearestCube(const nlohmann::json& cubes) {
  const nlohmann::json* nearest = nullptr;
  for (const nlohmann::json& cube : cubes) {
    if (!nearest || cube["number"] < (*nearest)["number"]) nearest = &cube;
  }
  return nearest ? *nearest : nlohmann::json(nullptr);
}

void Publish(Page& page) {
  engine::Runtime& runtime = page.session->Runtime();
  const game::UIManager* popups = game::UIManager::Instance();
  const engine::Entity* popup = popups ? popups->OpenPopupEntity() : nullptr;
  const BrowserSaves saves = SavesInBrowser();
  const nlohmann::json cubes = CubesAhead(page);
  nlohmann::json audio{{"state", "none"}, {"clips", 0}, {"voices", 0}};
  if (page.audio) {
    audio = {{"state", page.audio->State()},
             {"clips", page.audio->Clips()},
             {"voices", page.audio->Voices()}};
  }
  const nlohmann::json record{
      {"ready", page.firstFrameMs >= 0},
      {"done", page.done},
      {"scene", SceneName(runtime.Scenes().GetActiveScene().Name())},
      {"sceneName", runtime.Scenes().GetActiveScene().Name()},
      {"popup", popup ? popup->name : ""},
      {"seed", page.session->Seed()},
      {"frame", page.frame},
      {"steps", page.loop->StepsTaken()},
      {"hidden", page.hidden},
      {"paused", IsPlayHeld()},
      {"started", game::TimeController::HasStarted()},
      {"runs", page.loop->Runs().Log()},
      {"cubeTurns", page.cubeTurns},
      {"cubes", cubes},
      {"turnableCube", NearestCube(cubes)},
      {"playButton", PlayButton(page)},
      {"canvas", {{"css", {page.cssWidth, page.cssHeight}}, {"pixels", {page.width, page.height}}}},
      {"audio", audio},
      {"saves",
       {{"committed", saves.committed},
        {"persisted", saves.persisted},
        {"refused", saves.refused}}},
      {"frameMs",
       {{"median", page.loop->MedianMs()},
        {"p90", page.loop->PercentileMs(0.9)},
        {"max", page.loop->MaxMs()}}},
      {"firstFrameMs", page.firstFrameMs},
  };
  quarterturn_publish(record.dump().c_str());
}

// The frames or runs asked for are over: the record says so. The game stops after its frames,
// and plays on after its runs, as a player would, keeping what it saves.
void Finish(Page& page) {
  page.done = true;
  std::printf("%s\n", page.loop->Summary().c_str());
  if (page.options.json) std::printf("%s\n", page.loop->Record(page.frame).dump().c_str());
  Publish(page);
  if (page.frameLimit > 0) emscripten_cancel_main_loop();
}

void Frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (page.done && page.frameLimit > 0) return;
  const Clock::time_point frameStart = Clock::now();
  if (page.hidden && !page.lockstep) {
    page.loop->Resume(frameStart);
    return;
  }
  FollowCanvasSize(page);
  app::FrameLoop& loop = *page.loop;
  loop.Advance(frameStart, page.width, page.height);
  const uint64_t picture = loop.Prepare(page.width, page.height);
  if (picture != page.shown || page.redraw) {
    page.shown = picture;
    page.redraw = false;
    loop.Draw();
    loop.Drawn(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    if (page.firstFrameMs < 0)
      page.firstFrameMs = emscripten_get_now();  // since the page began loading
  }
  ++page.frame;
  const bool framesOver = page.frameLimit > 0 && page.frame >= page.frameLimit;
  if (!page.done && (framesOver || loop.RunsOver())) {
    Finish(page);
    return;
  }
  const double now = emscripten_get_now();
  if (page.frame == 1 || now - page.publishedAt >= RECORD_EVERY_MS) {
    page.publishedAt = now;
    Publish(page);
  }
}

EM_BOOL Touched(int type, const EmscriptenTouchEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  engine::Input& input = engine::Input::Get();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const float x = static_cast<float>(touch.targetX), y = static_cast<float>(touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        page.feed.FingerDown(touch.identifier, x, y, input);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        page.feed.FingerMove(touch.identifier, x, y, input);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        page.feed.FingerUp(touch.identifier, x, y, input);
        break;
      default:
        page.feed.FingerCancel(touch.identifier, input);
        break;
    }
  }
  // Taken, so the page neither scrolls nor zooms nor makes mouse events of the touch.
  return EM_TRUE;
}

EM_BOOL Clicked(int type, const EmscriptenMouseEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  engine::Input& input = engine::Input::Get();
  // The window's events, so a drag that leaves the canvas still ends; placed on the canvas.
  double canvasAt[2] = {};
  quarterturn_canvas_offset(canvasAt);
  const double left = canvasAt[0], top = canvasAt[1];
  const float x = static_cast<float>(event->clientX - left);
  const float y = static_cast<float>(event->clientY - top);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0) return EM_FALSE;
      page.feed.MouseDown(x, y, input);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      page.feed.MouseMove(x, y, input);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0) return EM_FALSE;
      page.feed.MouseUp(x, y, input);
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL Wheeled(int, const EmscriptenWheelEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  double notches = -event->deltaY;
  if (event->deltaMode == DOM_DELTA_PIXEL) notches /= WHEEL_PIXELS_PER_NOTCH;
  page.feed.Wheel(static_cast<float>(notches), engine::Input::Get());
  return EM_TRUE;
}

EM_BOOL KeyPressed(int, const EmscriptenKeyboardEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (event->repeat) return EM_FALSE;
  const std::optional<engine::Key> key = KeyOf(event->key);
  if (!key) return EM_FALSE;
  page.feed.KeyDown(*key, engine::Input::Get());
  return EM_TRUE;
}

// A phone's browser may discard a hidden page without warning; every change is already saved,
// so going there needs the pause that focus loss brings and whatever the store holds back.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  page.hidden = event->hidden;
  if (page.hidden) {
    page.feed.Release(engine::Input::Get());
    page.loop->SetFocus(false);
    page.session->GoingAway();
  } else {
    page.loop->SetFocus(true);
    page.loop->Resume(Clock::now());
    page.redraw = true;
  }
  Publish(page);
  return EM_FALSE;
}

EM_BOOL FocusChanged(int type, const EmscriptenFocusEvent*, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  if (!focused) page.feed.Release(engine::Input::Get());
  page.loop->SetFocus(focused);
  return EM_FALSE;
}

EM_BOOL ContextLost(int, const void*, void*) {
  std::fprintf(stderr, "The browser took the game's WebGL context away; reload the page.\n");
  return EM_TRUE;
}

void Listen(Page& page) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_touchstart_callback(CANVAS, &page, EM_TRUE, Touched);
  emscripten_set_touchmove_callback(CANVAS, &page, EM_TRUE, Touched);
  emscripten_set_touchend_callback(CANVAS, &page, EM_TRUE, Touched);
  emscripten_set_touchcancel_callback(CANVAS, &page, EM_TRUE, Touched);
  emscripten_set_mousedown_callback(CANVAS, &page, EM_TRUE, Clicked);
  emscripten_set_mousemove_callback(window, &page, EM_TRUE, Clicked);
  emscripten_set_mouseup_callback(window, &page, EM_TRUE, Clicked);
  emscripten_set_wheel_callback(CANVAS, &page, EM_TRUE, Wheeled);
  emscripten_set_keydown_callback(window, &page, EM_TRUE, KeyPressed);
  emscripten_set_visibilitychange_callback(&page, EM_TRUE, VisibilityChanged);
  emscripten_set_blur_callback(window, &page, EM_TRUE, FocusChanged);
  emscripten_set_focus_callback(window, &page, EM_TRUE, FocusChanged);
  emscripten_set_webglcontextlost_callback(
      CANVAS, &page, EM_TRUE, reinterpret_cast<em_webgl_context_callback>(ContextLost));
  game::InputController::OnSwipe.Subscribe(nullptr,
                                           [&page](game::SwipeDirection) { ++page.cubeTurns; });
}

}  // namespace

int RunInBrowser(const app::Options& options) {
  // Never freed: the browser calls back into it for as long as the page is open.
  Page& page = *new Page(options);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  page.context = emscripten_webgl_create_context(CANVAS, &attributes);
  if (page.context <= 0) {
    std::fprintf(stderr, "The game cannot draw: this browser has no WebGL 2.\n");
    return app::NO_WINDOW;
  }
  emscripten_webgl_make_context_current(page.context);
  page.session = app::GameSession::Start(page.options, "boot");
  if (!page.session) return 1;
  if (platform::SqliteSaveStore* store = page.session->SqliteStore()) KeepSavesInBrowser(*store);
  std::unique_ptr<WebAudioOutput> audio = WebAudioOutput::Open();
  page.audio = audio.get();
  engine::Audio::Get().SetOutput(std::move(audio));
  page.lockstep = page.options.framesGiven;
  page.frameLimit = page.lockstep ? page.options.frames : -1;
  FollowCanvasSize(page);
  try {
    page.loop = std::make_unique<app::FrameLoop>(page.options, *page.session, FONT_FOLDER,
                                                 page.lockstep, page.width, page.height);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "The game cannot draw: %s\n", failure.what());
    return 1;
  }
  Listen(page);
  std::printf("Playing in the page (%s).\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  emscripten_set_main_loop_arg(Frame, &page, 0, EM_FALSE);
  return 0;
}

}  // namespace web
