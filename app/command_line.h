#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked of the executable.
struct Options {
  bool headless = false;
  bool autopilot = false;
  bool json = false;
  bool endless = false;  // the runner takes no damage: for soak runs and measurements
  std::string scene = "run";
  int runs = 1;
  int frames = 600;          // with --frames: the frames to play, whatever the runs do
  bool framesGiven = false;  // without it, play until the runs asked for are over
  std::optional<uint64_t> seed;
  std::optional<std::string> saveDir;
};

struct ParseResult {
  std::optional<Options> options;  // none when the arguments were refused or help was asked
  std::string message;             // what to print: the reason of a refusal, or the usage
  bool helpAsked = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace app
