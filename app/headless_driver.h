#pragma once

#include "command_line.h"

namespace app {

// Plays the game without a window: fixed 1/60 s frames, as fast as the machine allows.
// Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
