#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "headless_driver.h"
#include "windowed_driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(arguments, std::getenv("QUARTERTURN_SAFE_INSET"));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
    return parsed.helpAsked ? 0 : 2;
  }
  if (parsed.options->headless) return app::RunHeadless(*parsed.options);
  int code = app::RunWindowed(*parsed.options);
  if (code != app::NO_WINDOW) return code;
  // A screenshot asked for cannot be taken without a window: that is a failure, not a fallback.
  if (parsed.options->screenshot) return 1;
  std::printf("No window could open; playing headless instead.\n");
  return app::RunHeadless(*parsed.options);
}
