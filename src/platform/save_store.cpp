/*
 * Holds the two helpers that stores built on this interface share: one reports an unreadable value
 * to the log and then to the listener, the other refuses unsuitable file names by throwing.
 */
#include "platform/save_store.h"

#include <string>

#include "engine/errors.h"
#include "engine/log.h"
#include "platform/stored_value.h"

namespace platform {

void SaveStore::ReportUnreadable(std::string_view key, std::string_view file,
                                 std::string_view problem) {
  engine::Log::Error(StoredValue::UnreadableMessage(key, file, problem));
  if (onUnreadable) onUnreadable(key, file);
}

void SaveStore::CheckFileName(std::string_view file) {
  // The explicit length 3 keeps the NUL in the searched set; without it the literal would end
  // after the backslash.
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
