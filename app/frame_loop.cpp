#include "frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "autopilot.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/picture_hash.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "game_session.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"

namespace app {
namespace {

constexpr double STEP_SECONDS = 1.0 / 60.0;
constexpr int STEPS_A_SECOND = 60;
// More steps than this in one drawn frame and the game slows down instead of racing to catch up.
constexpr int MAX_STEPS_PER_FRAME = 4;
// A display frame that comes a hair early still takes its step, or a 60 Hz display would stutter
// between none and two.
constexpr double STEP_SLACK_SECONDS = 0.002;
// With --fast the game steps, each drawn frame, until this much of it is spent.
constexpr double FAST_STEP_BUDGET_MS = 20;
constexpr int FAST_MAX_STEPS = 1200;
// The slowest frames the record names, to say where the time went.
constexpr size_t SLOWEST_NAMED = 5;
// Frames whose figures an open-ended game keeps: its latest minute.
constexpr size_t KEPT_OPEN_ENDED = 3600;

template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// What the player looked at last, for whoever checks a screenshot: the open popup, or "".
std::string OpenPopupName() {
  const game::UIManager* popups = game::UIManager::Instance();
  const engine::Entity* popup = popups ? popups->OpenPopupEntity() : nullptr;
  return popup ? popup->name : "";
}

double MsSince(FrameLoop::Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(FrameLoop::Clock::now() - start).count();
}

// Keeps one figure per drawn frame: all of them up to `kept`, then the latest `kept`.
template <class T>
void Keep(std::vector<T>& figures, size_t kept, int drawn, T value) {
  if (figures.size() < kept) {
    figures.push_back(value);
  } else {
    figures[static_cast<size_t>(drawn) % kept] = value;
  }
}

}  // namespace

FrameLoop::FrameLoop(const Options& options, GameSession& session, const std::string& fontFolder,
                     bool lockstep, int drawableWidth, int drawableHeight)
    : options_(options),
      session_(session),
      lockstep_(lockstep),
      kept_(lockstep && options.frames > 0 ? static_cast<size_t>(options.frames)
                                           : KEPT_OPEN_ENDED) {
  scene_ = std::make_unique<frontend::SceneRenderer>();
  ui_ = std::make_unique<frontend::UiRenderer>(fontFolder);
  scene_->Warm(drawableWidth, drawableHeight);
  ui_->Warm(drawableWidth, drawableHeight);
  scene_->MeasureOverdraw(options.overdraw);
  drawCalls_.reserve(kept_);
  uiDrawCalls_.reserve(kept_);
  vertices_.reserve(kept_);
  keptPhases_.reserve(kept_);
  StartAutopilot();
}

// The autopilot and the renderers go before the session's runtime, whose scenes they look at.
FrameLoop::~FrameLoop() = default;

void FrameLoop::StartAutopilot() {
  if (!options_.autopilot) return;
  autopilot_ = std::make_unique<Autopilot>(session_.Runtime());
  // A watcher reads each result screen; a recorded game plays as the headless one does.
  autopilot_->readingSeconds = options_.runsGiven ? 0 : 2;
  autopilot_->continues = !options_.noContinues;
}

int FrameLoop::StepsDue(Clock::time_point now) {
  if (lockstep_) return 1;
  owed_ += std::chrono::duration<double>(now - last_).count();
  last_ = now;
  int steps = static_cast<int>((owed_ + STEP_SLACK_SECONDS) / STEP_SECONDS);
  owed_ -= steps * STEP_SECONDS;
  if (steps > MAX_STEPS_PER_FRAME) {
    steps = MAX_STEPS_PER_FRAME;
    owed_ = 0;
  }
  return steps;
}

void FrameLoop::Advance(Clock::time_point frameStart, int drawableWidth, int drawableHeight) {
  engine::Screen& screen = engine::Screen::Get();
  screen.width = drawableWidth;
  screen.height = drawableHeight;
  firstSecond_ = stepsTaken_ < STEPS_A_SECOND;
  engine::Runtime& runtime = session_.Runtime();
  const Clock::time_point stepsStart = Clock::now();
  // Once the runs asked for are played, the game goes on at its own pace.
  if (!options_.fast || RunsOver()) {
    for (int steps = StepsDue(frameStart); steps > 0; --steps) Step(runtime);
  } else {
    for (int steps = 0;
         steps < FAST_MAX_STEPS && !RunsOver() && MsSince(frameStart) < FAST_STEP_BUDGET_MS;
         ++steps) {
      Step(runtime);
    }
  }
  phases_.stepMs = MsSince(stepsStart);
}

void FrameLoop::Step(engine::Runtime& runtime) {
  if (autopilot_) autopilot_->BeforeFrame();
  runtime.Step(static_cast<float>(STEP_SECONDS));
  runs_.AfterFrame(runtime.Scenes().GetActiveScene().Name());
  ++stepsTaken_;
}

bool FrameLoop::RunsOver() const {
  return options_.runsGiven && runs_.Runs() >= options_.runs;
}

void FrameLoop::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  session_.Runtime().SetFocus(focused);
}

uint64_t FrameLoop::Prepare(int drawableWidth, int drawableHeight) {
  const Clock::time_point start = Clock::now();
  frontend::PictureHash picture;
  picture.Add(scene_->Prepare(session_.Runtime(), drawableWidth, drawableHeight));
  picture.Add(ui_->Prepare(drawableWidth, drawableHeight));
  phases_.layoutMs = MsSince(start);
  return picture.Value();
}

void FrameLoop::Draw() {
  const Clock::time_point start = Clock::now();
  // Under a card over the whole screen (an ad) the 3D picture would be drawn for nothing.
  if (!ui_->CoversScreen()) {
    scene_->ShadeBy(ui_->SceneShade());
    scene_->Submit();
  }
  ui_->Submit();
  phases_.drawMs = MsSince(start);
}

void FrameLoop::Drawn(double spentMs) {
  if (firstSecond_) {
    ++drawnInFirstSecond_;
  } else {
    frameMs_.Add(spentMs);
  }
  Keep(drawCalls_, kept_, drawn_, scene_->DrawCalls() + ui_->DrawCalls());
  Keep(uiDrawCalls_, kept_, drawn_, ui_->DrawCalls());
  Keep(vertices_, kept_, drawn_, scene_->Vertices());
  Keep(keptPhases_, kept_, drawn_, phases_);
  overdrawSum_ += scene_->Overdraw();
  ++drawn_;
}

void FrameLoop::ReloadContent() {
  // The autopilot knows the scene that is about to go.
  autopilot_.reset();
  const std::optional<std::string> problems = session_.ReloadContent();
  StartAutopilot();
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

double FrameLoop::MedianMs() {
  return frameMs_.LastMedian(frameMs_.Count());
}

double FrameLoop::PercentileMs(double fraction) {
  return frameMs_.LastPercentile(frameMs_.Count(), fraction);
}

double FrameLoop::MaxMs() const {
  return frameMs_.LastMax(frameMs_.Count());
}

std::string FrameLoop::Summary() {
  char line[256];
  std::snprintf(line, sizeof line,
                "Drew %d frames, ending in %s: median %.2f ms a frame, %d draw calls; replay with "
                "--seed %llu.",
                drawn_, session_.Runtime().Scenes().GetActiveScene().Name().c_str(), MedianMs(),
                Median(drawCalls_), static_cast<unsigned long long>(session_.Seed()));
  return line;
}

nlohmann::json FrameLoop::Record(int frames) {
  const uint64_t measured = frameMs_.Count();
  nlohmann::json slowest = nlohmann::json::array();
  for (const FrameFigures::Slow& slow : frameMs_.LastSlowest(measured, SLOWEST_NAMED)) {
    const uint64_t frame = drawnInFirstSecond_ + slow.index;
    nlohmann::json named{{"frame", frame}, {"ms", slow.value}};
    // Where its time went, while the frame is among those kept: the game's steps, laying the
    // picture out, sending it to the GPU, and the rest: presenting, with the GPU's own work (which
    // a software renderer does there), the display's wait and the machine's other jobs.
    if (static_cast<uint64_t>(drawn_) - frame <= keptPhases_.size()) {
      const Phases& phases = keptPhases_[frame % kept_];
      named["step_ms"] = phases.stepMs;
      named["layout_ms"] = phases.layoutMs;
      named["draw_ms"] = phases.drawMs;
      named["rest_ms"] = slow.value - phases.stepMs - phases.layoutMs - phases.drawMs;
    }
    slowest.push_back(named);
  }
  const engine::Screen& screen = engine::Screen::Get();
  nlohmann::json record{
      {"scene", session_.Runtime().Scenes().GetActiveScene().Name()},
      {"seed", session_.Seed()},
      {"popup", OpenPopupName()},
      {"frames", frames},
      {"frames_drawn", drawn_},
      {"drawable", {screen.width, screen.height}},
      {"draw_calls_median", Median(drawCalls_)},
      {"draw_calls_max",
       drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end())},
      {"ui_draw_calls_median", Median(uiDrawCalls_)},
      {"vertices_median", Median(vertices_)},
      {"frame_ms_median", MedianMs()},
      {"frame_ms_p90", PercentileMs(0.9)},
      {"frame_ms_max", MaxMs()},
      {"slowest_frames", slowest},
      {"runs", runs_.Runs()},
      {"run_log", runs_.Log()},
  };
  if (options_.overdraw) record["overdraw_mean"] = drawn_ > 0 ? overdrawSum_ / drawn_ : 0.0;
  return record;
}

}  // namespace app
