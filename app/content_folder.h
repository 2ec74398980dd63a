#pragma once

#include <filesystem>

#include "command_line.h"

namespace app {

// Where the game reads its content: --content (from the caller's folder), else the folder
// installed beside the executable, else the source tree's the game was built from.
std::filesystem::path ContentFolder(const Options& options);

}  // namespace app
