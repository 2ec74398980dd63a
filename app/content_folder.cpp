/*
 * Settles the folder by trying candidates in order, where a failed look at the running executable
 * only moves on to the next.
 */
#include "content_folder.h"

#include <system_error>

#include "content/game_content.h"

namespace app {

std::filesystem::path ContentFolder(const Options& options) {
  if (options.contentDir) return std::filesystem::absolute(*options.contentDir);
  std::error_code unknown;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (!unknown) {
    const std::filesystem::path beside = executable.parent_path();
    for (const std::filesystem::path& installed :
         {beside / "content", beside / ".." / "share" / "quarterturn" / "content"}) {
      // Folds the ".." by text alone, so "/usr/bin/../share" is returned as "/usr/share".
      if (std::filesystem::is_directory(installed, unknown)) return installed.lexically_normal();
    }
  }
  return content::GameContent::DefaultFolder();
}

}  // namespace app
