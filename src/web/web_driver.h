#pragma once

#include "command_line.h"

namespace web {

// Plays the game on the page's canvas `#canvas`: WebGL 2, the page's touches, mouse and keys, its
// size and pixel ratio, and going to the background when the page is hidden. The frames follow the
// browser's animation frames, so this returns once the first is asked for and the game goes on
// after main has returned. Returns app::NO_WINDOW when the page has no WebGL 2.
int RunInBrowser(const app::Options& options);

}  // namespace web
