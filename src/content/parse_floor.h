#pragma once

#include <filesystem>

namespace content {

// The floor a start is measured against: every content file of the folder read and parsed the
// way the game reads it, and nothing built from them. Returns how many files it parsed.
int ParseEveryContentFile(const std::filesystem::path& folder);

}  // namespace content
