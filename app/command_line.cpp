#include "command_line.h"

#include <charconv>

namespace app {
namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Usage() {
  return "usage: quarterturn [--headless] [--scene run] [--autopilot] [--runs N] [--frames N]\n"
         "                  [--seed S] [--save-dir DIR] [--endless] [--json]\n"
         "  --headless      run without a window, stepping 1/60 s frames as fast as possible\n"
         "  --scene NAME    run (the default): a run at once; boot: from the first screen\n"
         "  --autopilot     let the computer play (headless)\n"
         "  --runs N        runs to play before stopping (default 1)\n"
         "  --frames N      frames to play headless (default: until the runs are over)\n"
         "  --seed S        seed of every random draw, so a game can be replayed\n"
         "  --save-dir DIR  keep the saved progress in DIR instead of the player's data folder\n"
         "  --endless       the runner takes no damage, so the run goes on as long as asked\n"
         "  --json          print a summary record at the end\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  auto refuse = [](std::string why) {
    return ParseResult{std::nullopt, why + "\n" + Usage(), false};
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string* {
      return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
    };
    if (argument == "--help" || argument == "-h") return {std::nullopt, Usage(), true};
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--autopilot") {
      options.autopilot = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--endless") {
      options.endless = true;
    } else if (argument == "--scene") {
      const std::string* text = value();
      if (!text || (*text != "run" && *text != "boot")) {
        return refuse("--scene is run (a run at once) or boot (the game from its first screen)");
      }
      options.scene = *text;
    } else if (argument == "--runs" || argument == "--frames") {
      const std::string* text = value();
      int number = 0;
      if (!text || !ParseNumber(*text, number) || number < 1) {
        return refuse(argument + " needs a whole number of at least 1");
      }
      (argument == "--runs" ? options.runs : options.frames) = number;
      if (argument == "--frames") options.framesGiven = true;
    } else if (argument == "--seed") {
      const std::string* text = value();
      uint64_t seed = 0;
      if (!text || !ParseNumber(*text, seed)) return refuse("--seed needs a whole number");
      options.seed = seed;
    } else if (argument == "--save-dir") {
      const std::string* text = value();
      if (!text || text->empty()) return refuse("--save-dir needs a folder");
      options.saveDir = *text;
    } else {
      return refuse("unknown option '" + argument + "'");
    }
  }
  return {options, "", false};
}

}  // namespace app
