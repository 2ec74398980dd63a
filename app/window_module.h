#pragma once

#include <filesystem>

#include "command_line.h"

namespace app {

// The window's half of the game lives in a module of its own, beside the executable, so that a
// headless game never maps the window, GL and sound libraries. The module takes the game's code
// from the executable that loads it.
inline constexpr const char* WINDOW_MODULE_FILE = "quarterturn-window.so";
// The one symbol the module gives: RunWindowed under a name dlsym can find.
inline constexpr const char* WINDOW_MODULE_ENTRY = "QuarterturnRunWindowed";
using WindowModuleEntry = int (*)(const Options& options);

// Where the executable looks for the module: in its own folder.
std::filesystem::path WindowModulePath();

// Loads the module and plays in a window (see RunWindowed). A module that cannot be loaded is
// said, with why, and answered with NO_WINDOW, so the caller may play headless instead.
int RunWindowedFromModule(const Options& options);

}  // namespace app
