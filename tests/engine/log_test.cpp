/*
 * Checks how level names are parsed and which log lines reach stderr as opposed to a LogCapture.
 * The console tests share one global level, so their fixture remembers it when constructed and
 * restores it when destroyed. Printed wraps a single write in a stderr capture, while a LogCapture
 * alive at that moment records the line whatever the console level is.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

struct NameCase {
  const char* name;
  std::optional<LogLevel> level;
};

TEST(ParseLogLevelTest, KnowsTheFourNamesInAnyCaseAndNothingElse) {
  // The rejected entries show that the whole text must match: a short form, a trailing space, a
  // plural and the empty text all give nullopt.
  const NameCase cases[] = {
      {"debug", LogLevel::Debug}, {"INFO", LogLevel::Info}, {"Warning", LogLevel::Warning},
      {"error", LogLevel::Error}, {"", std::nullopt},       {"warn", std::nullopt},
      {"verbose", std::nullopt},  {"debug ", std::nullopt}, {"errors", std::nullopt},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ParseLogLevel(c.name), c.level) << '"' << c.name << '"';
}

// Puts the console level back, so no other test prints more or less than it expects.
class LogConsoleTest : public ::testing::Test {
 protected:
  ~LogConsoleTest() override { Log::SetConsoleLevel(before_); }

  // What the line printed to the terminal.
  static std::string Printed(LogLevel level, const std::string& text) {
    ::testing::internal::CaptureStderr();
    // The redirect lasts until the captured text is fetched, so the result holds what this one
    // write printed.
    Log::Write(level, text);
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  LogLevel before_ = Log::ConsoleLevel();
};

TEST_F(LogConsoleTest, ByDefaultOnlyWarningsAndErrorsReachTheTerminalButEveryLineIsCaptured) {
  testing_support::ExpectErrors expectErrors;  // errors are written on purpose
  // Holds only while tests that change the level put it back, as the fixture's destructor does.
  EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Warning);
  testing_support::ExpectErrors errorsWritten;
  LogCapture capture;
  EXPECT_EQ(Printed(LogLevel::Debug, "Magnet 0.5%"), "");
  EXPECT_EQ(Printed(LogLevel::Info, "XP added: 3"), "");
  EXPECT_EQ(Printed(LogLevel::Warning, "No obstacle found"), "warning: No obstacle found\n");
  EXPECT_EQ(Printed(LogLevel::Error, "Scene 9 is missing"), "error: Scene 9 is missing\n");
  EXPECT_TRUE(capture.Contains("Magnet 0.5%", LogLevel::Debug));
  EXPECT_TRUE(capture.Contains("XP added: 3", LogLevel::Info));
  EXPECT_EQ(capture.Lines().size(), 4u);
}

TEST_F(LogConsoleTest, ALineIsPrintedWhenItsLevelIsAtLeastTheConsoleLevel) {
  testing_support::ExpectErrors expectErrors;  // errors are written on purpose
  const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
  testing_support::ExpectErrors errorsWritten;
  for (LogLevel console : levels) {
    Log::SetConsoleLevel(console);
    for (LogLevel line : levels) {
      LogCapture capture;
      const bool printed = !Printed(line, "line").empty();
      // Relies on LogLevel ascending from Debug to Error: with the console at Warning, Debug and
      // Info give empty text, Warning and Error print.
      EXPECT_EQ(printed, line >= console)
          << "console " << static_cast<int>(console) << ", line " << static_cast<int>(line);
      EXPECT_EQ(capture.Lines().size(), 1u);
    }
  }
  Log::SetConsoleLevel(LogLevel::Debug);
  EXPECT_EQ(Printed(LogLevel::Debug, "Loading key coin"), "debug: Loading key coin\n");
  // Info is the one level printed without a prefix.
  EXPECT_EQ(Printed(LogLevel::Info, "Loading ads"), "Loading ads\n");
}

}  // namespace
}  // namespace engine
