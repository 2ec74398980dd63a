#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/screen.h"

namespace app {

// What the player or a script asked of the executable.
struct Options {
  bool headless = false;
  bool autopilot = false;
  bool json = false;
  bool endless = false;       // the runner takes no damage: for soak runs and measurements
  bool noContinues = false;   // the autopilot lets a lost run go: for measuring the balance
  std::string scene = "run";  // headless; the window starts from the boot scene unless told
  bool sceneGiven = false;
  int runs = 1;
  bool runsGiven = false;    // with --frames too, the session ends at whichever comes first
  int frames = 600;          // with --frames: the frames to play, whatever the runs do
  bool framesGiven = false;  // without it, play until the runs asked for are over
  std::optional<uint64_t> seed;
  std::optional<std::string> saveDir;
  // Pretends a notch or system bars cover the screen's edges, to try layouts on a desktop.
  engine::SafeInsets safeInsets;
  std::optional<std::string> screenshot;  // windowed: the PNG file the last frame is written to
  // Windowed: after the game's frames, time the window's floor (a clear, a fill with cubes).
  bool frameFloor = false;
  // Headless: time reading and parsing every content file, with nothing built, and stop.
  bool parseFloor = false;
  // Windowed: count the 3D picture's shaded pixels per pixel each frame, for --json (slow).
  bool overdraw = false;
  // Windowed: as many game steps a drawn frame as fit in it, so a watched game plays fast.
  bool fast = false;
  // The window's size in pixels; taller than wide, it stands in for a phone held upright.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;
  // The content folder to play with, as given: relative to the caller's folder.
  std::optional<std::string> contentDir;
  // Load and check the content (of contentDir, or the default folder), print every problem, exit.
  bool checkContent = false;
  // Lines of the log below this level stay out of the terminal (--verbose, QUARTERTURN_LOG).
  engine::LogLevel logLevel = engine::LogLevel::Warning;
};

// A run that lasts longer than this is taken to be stuck: a session without --frames stops after
// this many frames a run it asked for, whatever the runs do.
constexpr int64_t MAX_FRAMES_PER_RUN = 60 * 60 * 20;

// The frames a headless session plays at most: --frames when given, else the runs' bound. In 64
// bits, as the runs' bound outgrows an int from 29,827 runs on.
int64_t FrameCap(const Options& options);

struct ParseResult {
  std::optional<Options> options;  // none when the arguments were refused or help was asked
  std::string message;             // what to print: the reason of a refusal, or the usage
  bool helpAsked = false;
};

// The environment's QUARTERTURN_SAFE_INSET, when set, gives the insets that --safe-inset overrides;
// QUARTERTURN_LOG the log level that --verbose overrides.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments,
                             const char* safeInsetVariable = nullptr,
                             const char* logVariable = nullptr);
std::string Usage();

}  // namespace app
