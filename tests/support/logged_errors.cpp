#include "support/logged_errors.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

// What the watch has seen of the running test: every line, and the stretches of them that an
// ExpectErrors covered.
struct Watched {
  std::optional<engine::LogCapture> lines;
  std::vector<std::pair<size_t, size_t>> expected;
  int expecting = 0;  // ExpectErrors alive; they may nest
  size_t expectedFrom = 0;
};

Watched& Watch() {
  static Watched watched;
  return watched;
}

size_t LinesSoFar() {
  const Watched& watched = Watch();
  return watched.lines ? watched.lines->Lines().size() : 0;
}

}  // namespace

ExpectErrors::ExpectErrors() {
  if (Watch().expecting++ == 0) Watch().expectedFrom = LinesSoFar();
}

ExpectErrors::~ExpectErrors() {
  if (--Watch().expecting == 0) Watch().expected.emplace_back(Watch().expectedFrom, LinesSoFar());
}

void LoggedErrorWatch::OnTestStart(const ::testing::TestInfo&) {
  Watched& watched = Watch();
  watched.lines.emplace();
  watched.expected.clear();
  watched.expectedFrom = 0;
}

void LoggedErrorWatch::OnTestEnd(const ::testing::TestInfo&) {
  Watched& watched = Watch();
  if (!watched.lines) return;
  // One still alive (a static, say) covers the rest of the test.
  if (watched.expecting > 0) watched.expected.emplace_back(watched.expectedFrom, LinesSoFar());
  const std::vector<engine::LogLine>& lines = watched.lines->Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].level != engine::LogLevel::Error) continue;
    bool covered = false;
    for (const auto& [from, to] : watched.expected) covered = covered || (i >= from && i < to);
    if (!covered) ADD_FAILURE() << "Error logged: " << lines[i].text;
  }
  watched.lines.reset();
  watched.expected.clear();
  watched.expectedFrom = 0;
}

}  // namespace testing_support
