#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// --check-content: loads the content of a folder and tries everything it describes once, in a
// runtime of its own: builds every template, draws each track recipe, checks every clip. Prints
// each problem on a line of its own, with its file and place, and returns the exit code: 0 when
// there is none.
int CheckContent(const std::filesystem::path& folder, std::ostream& out);

}  // namespace app
