/*
 * Walks a folder and its subfolders and parses each .json file only to drop the result; one that
 * fails ends the walk.
 */
#include "content/parse_floor.h"

#include "content/json_node.h"

namespace content {

int ParseEveryContentFile(const std::filesystem::path& folder) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    LoadJsonFile(entry.path().string(), entry.path().filename().string());
    ++files;
  }
  return files;
}

}  // namespace content
