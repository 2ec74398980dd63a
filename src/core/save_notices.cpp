/*
 * Queues messages for the player in order of arrival until a screen takes them, with the queue and
 * the last text emptied for each new runtime.
 */
#include "core/save_notices.h"

#include <deque>

#include "engine/static_state.h"

namespace game {
namespace {

struct Notices {
  std::deque<std::string> pending;
  std::string last;  // the latest reported, so a repeat is not queued again
};

Notices& State() {
  static Notices notices;
  return notices;
}

const engine::ResetWithRuntime reset([] { State() = {}; });

}  // namespace

void SaveNotices::Report(std::string text) {
  Notices& notices = State();
  // Taking a message leaves last alone, so reports A, A, B, A queue A, B, A even if each is taken
  // at once.
  if (text.empty() || text == notices.last) return;
  notices.last = text;
  notices.pending.push_back(std::move(text));
}

std::optional<std::string> SaveNotices::Take() {
  Notices& notices = State();
  if (notices.pending.empty()) return std::nullopt;
  std::string text = std::move(notices.pending.front());
  notices.pending.pop_front();
  return text;
}

bool SaveNotices::HasPending() {
  return !State().pending.empty();
}

}  // namespace game
