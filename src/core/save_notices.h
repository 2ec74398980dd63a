#pragma once

#include <optional>
#include <string>

namespace game {

// What the player must be told about their saved progress (a save that failed, progress that was
// damaged and reset, a store that keeps nothing), held until a screen can show it. Whatever
// reports it may run before any screen exists or while another message is up; nothing is lost
// and the same words are not told twice in a row.
class SaveNotices {
 public:
  static void Report(std::string text);
  // The oldest message not shown yet, taken off the list.
  static std::optional<std::string> Take();
  static bool HasPending();
};

}  // namespace game
