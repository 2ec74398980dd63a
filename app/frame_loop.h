#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_line.h"
#include "frame_figures.h"
#include "run_recorder.h"

namespace frontend {
class SceneRenderer;
class UiRenderer;
}  // namespace frontend

namespace engine {
class Runtime;
}

namespace app {

class Autopilot;
class GameSession;

// The game drawn on a screen, one display frame at a time, whatever gives the screen: the desktop
// window or the browser's canvas. The simulation steps a fixed 1/60 s as often as real time asks
// (a slow frame takes several steps rather than a longer one); in lockstep it steps once a frame,
// so a picture or a measurement is the same on any machine. The caller owns the display: it feeds
// input, presents what was drawn and says how long the frame took.
class FrameLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // Needs the screen's GLES 3 context current; throws std::runtime_error when the game cannot be
  // drawn. The fonts are DejaVuSans.ttf and DejaVuSans-Bold.ttf in fontFolder. Every pipeline is
  // built for the drawable's size before the first frame, so none is built in play.
  FrameLoop(const Options& options, GameSession& session, const std::string& fontFolder,
            bool lockstep, int drawableWidth, int drawableHeight);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Steps the game for the frame beginning at frameStart, at the drawable's size, each step after
  // the autopilot's input: the steps owed for the real time since the last frame, one in
  // lockstep, and with --fast as many as fit in the frame's budget.
  void Advance(Clock::time_point frameStart, int drawableWidth, int drawableHeight);
  // With --runs, once they are played.
  bool RunsOver() const;
  // Whether the game has the player's attention: said to the runtime once per change, whichever
  // event brought it.
  void SetFocus(bool focused);
  // Lays the picture out and returns its fingerprint; Draw then draws it.
  uint64_t Prepare(int drawableWidth, int drawableHeight);
  void Draw();
  // Counts a drawn frame that took `spent` from its start to its presentation.
  void Drawn(double spentMs);
  // The clock starts afresh, as after the game was hidden: nothing is owed for the time away.
  void Resume(Clock::time_point now) {
    last_ = now;
    owed_ = 0;
  }
  // F5: the content again from its folder, told on screen and in the terminal when refused.
  void ReloadContent();

  int StepsTaken() const { return stepsTaken_; }
  // The runs played so far, as the headless game records them.
  const RunRecorder& Runs() const { return runs_; }
  int FramesDrawn() const { return drawn_; }
  // The drawn frames' times after the first second, in milliseconds.
  double MedianMs();
  double PercentileMs(double fraction);
  double MaxMs() const;
  // The window's record: scene, frames, draw calls, frame times and the slowest frames.
  nlohmann::json Record(int frames);
  // "Drew N frames, ending in SCENE: ...; replay with --seed S."
  std::string Summary();

 private:
  void StartAutopilot();
  int StepsDue(Clock::time_point now);
  void Step(engine::Runtime& runtime);

  const Options& options_;
  GameSession& session_;
  bool lockstep_;
  std::unique_ptr<frontend::SceneRenderer> scene_;
  std::unique_ptr<frontend::UiRenderer> ui_;
  std::unique_ptr<Autopilot> autopilot_;
  RunRecorder runs_;
  bool focused_ = true;
  Clock::time_point last_ = Clock::now();
  double owed_ = 0;  // real seconds not yet stepped
  int stepsTaken_ = 0;
  int drawn_ = 0;
  int drawnInFirstSecond_ = 0;
  bool firstSecond_ = true;  // of the frame being drawn
  // The figures of every frame asked for, or of the latest minute of an open-ended game, in
  // space taken once.
  size_t kept_;
  FrameFigures frameMs_;
  std::vector<int> drawCalls_, uiDrawCalls_, vertices_;
  // Where the frame being drawn spent its time, and the same for the frames kept.
  struct Phases {
    double stepMs = 0, layoutMs = 0, drawMs = 0;
  };
  Phases phases_;
  std::vector<Phases> keptPhases_;
  double overdrawSum_ = 0;
};

}  // namespace app
