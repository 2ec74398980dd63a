#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "headless_driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(arguments, std::getenv("QUARTERTURN_SAFE_INSET"));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
    return parsed.helpAsked ? 0 : 2;
  }
  if (!parsed.options->headless) {
    std::printf("The game window is not built yet; running headless.\n");
  }
  return app::RunHeadless(*parsed.options);
}
