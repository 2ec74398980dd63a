#pragma once

#include "command_line.h"

namespace app {

// What RunWindowed returns when no window could open (no display, no GLES 3 driver), so the
// caller may play headless instead.
inline constexpr int NO_WINDOW = -1;

// Plays the game in a window: the simulation steps a fixed 1/60 s, as often as real time asks
// (a slow frame takes several steps rather than a longer one), and drawing follows the display.
// With --frames or --screenshot it steps once per drawn frame instead, so a picture or a
// measurement is the same on any machine. Returns the process exit code, or NO_WINDOW.
int RunWindowed(const Options& options);

}  // namespace app
