#include "platform/save_store.h"

#include <string>

#include "engine/errors.h"

namespace platform {

void SaveStore::CheckFileName(std::string_view file) {
  const bool plain = !file.empty() && file != "." && file != ".." &&
                     file.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  if (!plain) {
    std::string shown;
    for (char c : file) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw engine::ArgumentError("Save file name \"" + shown +
                                "\" must be non-empty, not \".\" or \"..\", and hold no '/', "
                                "'\\' or NUL");
  }
}

}  // namespace platform
