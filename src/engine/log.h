#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug: tracing for whoever develops the game; Info: what happened, worth knowing; Warning:
// something is off but the game goes on; Error: an operation failed.
enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error" in any case; none for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

// The game's debug log. Lines go to the console at or above the console level (warning unless
// told), and to every LogCapture alive at the time, so tests can assert what was logged.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed (they still reach captures).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every log line written while it is alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool ContainsText(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
