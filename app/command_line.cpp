/*
 * Turns the argument list and two environment strings into an Options record, or into a message
 * saying why that cannot be done. ParseCommandLine applies the environment first, then walks the
 * arguments from left to right, and checks combinations of options once they are all read. Two
 * small parsers serve it, and both accept a text only when the whole of it is valid. The first
 * mistake found ends the parse with its reason and the usage text, so a caller never receives
 * half-read options. FrameCap works on the finished record and gives the session's upper bound in
 * frames.
 */
#include "command_line.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

// Succeeds only when the number takes up the whole text: from_chars stops at the first character
// it cannot use, so "12px" leaves the end pointer short and is refused. An empty text, leading
// spaces, a plus sign and a value too large for Number are refused too, as is a minus sign when
// Number is unsigned.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// "N" for every edge, or "TOP,RIGHT,BOTTOM,LEFT", in whole pixels.
std::optional<engine::SafeInsets> ParseInsets(const std::string& text) {
  std::vector<int> values;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    int value = 0;
    // For the last value comma is npos, and substr cuts the huge count down to the rest of the
    // text. A trailing comma leaves an empty piece, which ParseNumber refuses, so "5," is not read
    // as a single value.
    if (!ParseNumber(text.substr(start, comma - start), value) || value < 0) return std::nullopt;
    values.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // One value covers all four edges; any count other than one or four is refused.
  if (values.size() == 1) return engine::SafeInsets{values[0], values[0], values[0], values[0]};
  if (values.size() != 4) return std::nullopt;
  // The text runs clockwise from the top while the fields start at the left, so the indices are
  // reversed: "10,1,20,2" gives top 10, right 1, bottom 20, left 2.
  return engine::SafeInsets{
      .left = values[3], .bottom = values[2], .right = values[1], .top = values[0]};
}

constexpr const char* INSETS_FORMAT = "N or TOP,RIGHT,BOTTOM,LEFT: whole pixels of at least 0";
// A window smaller than a small phone has no room for the layouts; one beyond this no display.
constexpr int MIN_WINDOW_SIDE = 240;
constexpr int MAX_WINDOW_SIDE = 8192;

}  // namespace

// A given frame count wins even when runs were given too. Without it the bound grows with the
// runs: three runs may take 3 * 72,000 = 216,000 frames.
int64_t FrameCap(const Options& options) {
  return options.framesGiven ? options.frames : int64_t{options.runs} * MAX_FRAMES_PER_RUN;
}

// Besides answering --help, this text follows the reason of every refusal. The defaults and
// formats in it are written out by hand, so a change to Options or to the parser has to be
// repeated here.
std::string Usage() {
  return "usage: quarterturn [--headless] [--scene NAME] [--autopilot] [--runs N] [--frames N]\n"
         "                  [--seed S] [--save-dir DIR] [--endless] [--no-continues] [--json]\n"
         "                  [--safe-inset N] [--screenshot FILE] [--window WxH] [--verbose]\n"
         "                  [--content DIR] [--check-content [DIR]] [--frame-floor]\n"
         "                  [--overdraw] [--fast] [--parse-floor]\n"
         "  --headless      run without a window, stepping 1/60 s frames as fast as possible\n"
         "  --scene NAME    run: a run at once (headless, the default); island: the world map\n"
         "                  at once; boot: from the first screen (the window's default)\n"
         "  --autopilot     let the computer play\n"
         "  --runs N        runs to play before stopping (headless: default 1, or as many as\n"
         "                  --frames allows; the window plays on until closed unless given)\n"
         "  --frames N      frames to play (default: headless until the runs are over; the\n"
         "                  window until it is closed); with --runs, whichever ends first\n"
         "  --screenshot F  with the window: draw the frames and write the last one to F as PNG\n"
         "  --seed S        seed of every random draw, so a game can be replayed\n"
         "  --save-dir DIR  keep the saved progress in DIR instead of the player's data folder\n"
         "  --endless       the runner takes no damage, so the run goes on as long as asked\n"
         "  --no-continues  with --autopilot: never continue a lost run, so it counts as lost\n"
         "                  once the lost popup's countdown runs out\n"
         "  --json          print a summary record at the end\n"
         "  --frame-floor   with the window: after the game's frames, time a clear and present\n"
         "                  and a fill with 300 cubes in the same window, for --json to report\n"
         "  --overdraw      with the window: count the pixels the 3D picture shades per pixel of\n"
         "                  the screen, for --json to report (slows every frame)\n"
         "  --parse-floor   headless: only read and parse every content file, the floor a start\n"
         "                  is measured against, for --json to report its time (parse_floor_ms)\n"
         "  --fast          with the window: play as fast as frames can be drawn, many steps\n"
         "                  a frame (with --runs, until the runs are over)\n"
         "  --safe-inset N  screen edges a notch or bars cover, in pixels: N, or\n"
         "                  TOP,RIGHT,BOTTOM,LEFT (also QUARTERTURN_SAFE_INSET)\n"
         "  --window WxH    the window's size in pixels (default 1280x720; 720x1280 is a phone\n"
         "                  held upright)\n"
         "  --verbose       print the game's debug lines too (QUARTERTURN_LOG=debug, info,\n"
         "                  warning or error sets how much is printed; warning by default)\n"
         "  --content DIR   play with the content files of DIR (default: the installed ones)\n"
         "  --check-content [DIR]  load and check every content file of DIR (or of --content,\n"
         "                  or the installed ones), print each problem and exit: 0 when none\n";
}

// Later settings overwrite earlier ones: an option replaces what the environment set, and of an
// option given twice the last one counts. A bad environment value is refused before any argument
// is looked at, even when --help is among them.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments,
                             const char* safeInsetVariable, const char* logVariable) {
  Options options;
  // Leaves the options empty and helpAsked false, which is how a caller tells a refusal from a
  // request for help.
  auto refuse = [](std::string why) {
    return ParseResult{std::nullopt, why + "\n" + Usage(), false};
  };
  // A variable set to an empty text counts as not set, here and for the log level.
  if (safeInsetVariable && *safeInsetVariable) {
    std::optional<engine::SafeInsets> insets = ParseInsets(safeInsetVariable);
    if (!insets) return refuse(std::string("QUARTERTURN_SAFE_INSET is ") + INSETS_FORMAT);
    options.safeInsets = *insets;
  }
  if (logVariable && *logVariable) {
    std::optional<engine::LogLevel> level = engine::ParseLogLevel(logVariable);
    if (!level) return refuse("QUARTERTURN_LOG is debug, info, warning or error");
    options.logLevel = *level;
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the argument after the current one and moves i onto it, so the loop does not read it
    // again as an option. Call it once per option, as each call consumes an argument. At the end
    // of the list it returns null and leaves i alone; the branches test for that before using the
    // text.
    auto value = [&]() -> const std::string* {
      return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
    };
    // Ends the parse at once, so mistakes after --help go unreported, while one before it has
    // already been refused.
    if (argument == "--help" || argument == "-h") return {std::nullopt, Usage(), true};
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--autopilot") {
      options.autopilot = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--endless") {
      options.endless = true;
    } else if (argument == "--no-continues") {
      options.noContinues = true;
    } else if (argument == "--frame-floor") {
      options.frameFloor = true;
    } else if (argument == "--parse-floor") {
      options.parseFloor = true;
    } else if (argument == "--overdraw") {
      options.overdraw = true;
    } else if (argument == "--fast") {
      options.fast = true;
    } else if (argument == "--verbose") {
      options.logLevel = engine::LogLevel::Debug;
    } else if (argument == "--scene") {
      const std::string* text = value();
      if (!text || (*text != "run" && *text != "boot" && *text != "island")) {
        return refuse(
            "--scene is run (a run at once), island (the world map at once) or boot (the game "
            "from its first screen)");
      }
      options.scene = *text;
      // The scene is "run" by default, so only this flag tells a run that was asked for from an
      // untouched default.
      options.sceneGiven = true;
    } else if (argument == "--runs" || argument == "--frames") {
      // Both options take the same kind of number, so one branch serves them; the conditional
      // expressions at its end pick which field and which flag are assigned.
      const std::string* text = value();
      int number = 0;
      // A number beyond an int is refused as too large rather than played as something else.
      if (!text || !ParseNumber(*text, number) || number < 1) {
        return refuse(argument + " needs a whole number from 1 to " +
                      std::to_string(std::numeric_limits<int>::max()));
      }
      (argument == "--runs" ? options.runs : options.frames) = number;
      (argument == "--runs" ? options.runsGiven : options.framesGiven) = true;
    } else if (argument == "--seed") {
      const std::string* text = value();
      // Unsigned and 64 bits wide, so a negative seed is refused. Zero is a valid seed and differs
      // from giving none, which leaves the optional empty.
      uint64_t seed = 0;
      if (!text || !ParseNumber(*text, seed)) return refuse("--seed needs a whole number");
      options.seed = seed;
    } else if (argument == "--save-dir") {
      const std::string* text = value();
      if (!text || text->empty()) return refuse("--save-dir needs a folder");
      options.saveDir = *text;
    } else if (argument == "--safe-inset") {
      const std::string* text = value();
      // Stays empty both when the value is absent and when it is malformed, so one refusal covers
      // the two cases.
      std::optional<engine::SafeInsets> insets;
      if (text) insets = ParseInsets(*text);
      if (!insets) return refuse(std::string("--safe-inset is ") + INSETS_FORMAT);
      // Replaces all four edges at once; nothing from the environment's insets is merged in.
      options.safeInsets = *insets;
    } else if (argument == "--screenshot") {
      const std::string* text = value();
      if (!text || text->empty()) return refuse("--screenshot needs a file to write");
      options.screenshot = *text;
    } else if (argument == "--content") {
      const std::string* text = value();
      if (!text || text->empty()) return refuse("--content needs a folder");
      options.contentDir = *text;
    } else if (argument == "--check-content") {
      options.checkContent = true;
      // The folder may be left out: what follows is the folder unless it is an option.
      if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
        // An empty argument does not begin with "--", so it gets this far and has to be refused
        // here.
        if (arguments[i + 1].empty()) return refuse("--check-content needs a folder, if any");
        // Shares its field with --content, so whichever of the two names a folder last decides.
        // Without a folder here, one named by --content stays in force.
        options.contentDir = arguments[++i];
      }
    } else if (argument == "--window") {
      const std::string* text = value();
      // An absent value and a value without an "x" both end up as npos, which the condition below
      // tests first, so text is not followed when it is null. "1280x720" splits at index 4 into
      // "1280" and "720"; "800x600x2" fails because "600x2" is not a whole number.
      const size_t x = text ? text->find('x') : std::string::npos;
      int width = 0, height = 0;
      if (x == std::string::npos || !ParseNumber(text->substr(0, x), width) ||
          !ParseNumber(text->substr(x + 1), height) || width < MIN_WINDOW_SIDE ||
          height < MIN_WINDOW_SIDE || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE) {
        return refuse("--window is WIDTHxHEIGHT in pixels, each from " +
                      std::to_string(MIN_WINDOW_SIDE) + " to " + std::to_string(MAX_WINDOW_SIDE));
      }
      options.windowWidth = width;
      options.windowHeight = height;
      options.windowGiven = true;
    } else {
      return refuse("unknown option '" + argument + "'");
    }
  }
  // Only the autopilot answers the lost popup; a player decides for themselves.
  if (options.noContinues && !options.autopilot) {
    return refuse(
        "--no-continues tells the autopilot to let lost runs go, so it needs --autopilot");
  }
  // The checks on combinations wait until the loop is over, so the order in which the options were
  // typed does not matter.
  if (options.screenshot && options.headless) {
    return refuse("--screenshot draws in the window, so it cannot go with --headless");
  }
  // Tests the flag rather than the size, since the width and height hold defaults even when no
  // window was asked for.
  if (options.windowGiven && options.headless) {
    return refuse("--window sizes the window, so it cannot go with --headless");
  }
  if (options.frameFloor && options.headless) {
    return refuse("--frame-floor times the window, so it cannot go with --headless");
  }
  if (options.parseFloor && !options.headless) {
    return refuse("--parse-floor times a headless start, so it needs --headless");
  }
  if (options.overdraw && options.headless) {
    return refuse("--overdraw counts the window's pixels, so it cannot go with --headless");
  }
  return {options, "", false};
}

}  // namespace app
