/*
 * Runs a table of command lines and QUARTERTURN_LOG values through ParseCommandLine and checks the
 * log level each pair yields. A row that carries a level expects parsed options holding it; a row
 * without one expects no options and a message listing the accepted names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

namespace app {
namespace {

struct LogOptionCase {
  std::vector<std::string> arguments;
  const char* variable;                   // QUARTERTURN_LOG, or null when unset
  std::optional<engine::LogLevel> level;  // none: refused
};

TEST(LogOptionTest, VerboseAndTheVariableSetTheLevelAndABadVariableIsRefused) {
  // A misspelt variable is refused even where --verbose would have overruled it, as the "loud" row
  // shows. Capitals are accepted, but the short form "warn" is not.
  const LogOptionCase cases[] = {
      {{}, nullptr, engine::LogLevel::Warning},
      {{}, "", engine::LogLevel::Warning},
      {{"--headless"}, "debug", engine::LogLevel::Debug},
      {{}, "info", engine::LogLevel::Info},
      {{}, "ERROR", engine::LogLevel::Error},
      {{"--verbose"}, nullptr, engine::LogLevel::Debug},
      // The command line has the last word over the environment.
      {{"--verbose"}, "error", engine::LogLevel::Debug},
      {{"--verbose"}, "loud", std::nullopt},
      {{}, "warn", std::nullopt},
  };
  for (const LogOptionCase& c : cases) {
    const std::string label = (c.arguments.empty() ? "" : c.arguments[0]) +
                              " QUARTERTURN_LOG=" + (c.variable ? c.variable : "(unset)");
    ParseResult result = ParseCommandLine(c.arguments, nullptr, c.variable);
    if (!c.level) {
      EXPECT_FALSE(result.options) << label;
      EXPECT_NE(result.message.find("QUARTERTURN_LOG is debug, info, warning or error"),
                std::string::npos)
          << label << ": " << result.message;
      continue;
    }
    // This has to be an ASSERT: the next line dereferences the options.
    ASSERT_TRUE(result.options) << label << ": " << result.message;
    EXPECT_EQ(result.options->logLevel, *c.level) << label;
  }
}

}  // namespace
}  // namespace app
