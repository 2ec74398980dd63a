#include <filesystem>

#include "web/web_driver.h"
#include "window_module.h"

namespace app {

// In the page the canvas is the game's window, and it is part of the program: nothing to load.

std::filesystem::path WindowModulePath() {
  return {};
}

int RunWindowedFromModule(const Options& options) {
  return web::RunInBrowser(options);
}

}  // namespace app
