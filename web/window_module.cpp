#include "window_module.h"

#include <cstdio>

#include "windowed_driver.h"

namespace app {

// The browser build has no window of its own yet: its page will draw the game. Until then it
// plays headless, as a native game with no display does.

std::filesystem::path WindowModulePath() {
  return WINDOW_MODULE_FILE;
}

int RunWindowedFromModule(const Options&) {
  std::fprintf(stderr, "The game window cannot open: this build has none.\n");
  return NO_WINDOW;
}

}  // namespace app
