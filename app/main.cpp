/*
 * Turns the command line into one of three jobs, a content check, a headless session or a windowed
 * one, and passes that job's result on as the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "content_check.h"
#include "content_folder.h"
#include "engine/log.h"
#include "headless_driver.h"
#include "window_module.h"
#include "windowed_driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(arguments, std::getenv("QUARTERTURN_SAFE_INSET"),
                                                  std::getenv("QUARTERTURN_LOG"));
  // No options means there is nothing to run: help that was asked for goes to stdout with code 0,
  // a command line that failed to parse to stderr with code 2.
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
    return parsed.helpAsked ? 0 : 2;
  }
  engine::Log::SetConsoleLevel(parsed.options->logLevel);
  if (parsed.options->checkContent) {
    return app::CheckContent(app::ContentFolder(*parsed.options), std::cout);
  }
  if (parsed.options->headless) return app::RunHeadless(*parsed.options);
  int code = app::RunWindowedFromModule(*parsed.options);
  // Only NO_WINDOW leads on to the headless fallback.
  if (code != app::NO_WINDOW) return code;
  // A screenshot asked for cannot be taken without a window: that is a failure, not a fallback.
  if (parsed.options->screenshot) return 1;
  std::printf("No window could open; playing headless instead.\n");
  return app::RunHeadless(*parsed.options);
}
