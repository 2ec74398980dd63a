/*
 * Sends each log line to the live captures and, if it is severe enough, to stderr. The level
 * shorthands all go through Log::Write, which walks a shared list of captures. A LogCapture joins
 * that list when constructed and leaves it when destroyed. Neither the list nor the console level
 * is guarded by a lock.
 */
#include "engine/log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// A player starting the game from a terminal sees what went wrong, not the game's tracing.
LogLevel consoleLevel = LogLevel::Warning;

// Built on first use, so a capture created during static initialisation still finds a list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug: ";
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

// Only the first word is lowered, so the second must already be lower case: "Warning" matches
// "warning", but not the other way round.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, LogLevel>, 4> NAMES{{
      {"debug", LogLevel::Debug},
      {"info", LogLevel::Info},
      {"warning", LogLevel::Warning},
      {"error", LogLevel::Error},
  }};
  for (const auto& [word, level] : NAMES) {
    if (SameWord(name, word)) return level;
  }
  return std::nullopt;
}

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  // Captures come before the level check, so they also get lines the console drops.
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
  if (level >= consoleLevel) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetConsoleLevel(LogLevel level) {
  consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
  return consoleLevel;
}

LogCapture::LogCapture() {
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removal goes by value, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

bool LogCapture::ContainsText(std::string_view text) const {
  return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

}  // namespace engine
