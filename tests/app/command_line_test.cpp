#include <gtest/gtest.h>

#include "command_line.h"

namespace app {
namespace {

struct RefusedCase {
  std::vector<std::string> arguments;
  const char* reason;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, IsRefusedWithItsReasonAndTheUsage) {
  ParseResult result = ParseCommandLine(GetParam().arguments);
  EXPECT_FALSE(result.options);
  EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("usage:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCommandLineTest,
    ::testing::Values(RefusedCase{{"--bogus"}, "unknown option '--bogus'"},
                      RefusedCase{{"--runs"}, "--runs needs a whole number"},
                      RefusedCase{{"--runs", "0"}, "--runs needs a whole number of at least 1"},
                      RefusedCase{{"--frames", "12x"}, "--frames needs a whole number"},
                      RefusedCase{{"--seed", "-1"}, "--seed needs a whole number"},
                      RefusedCase{{"--save-dir"}, "--save-dir needs a folder"}));

TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult result = ParseCommandLine({"--headless", "--autopilot", "--runs", "3", "--frames",
                                         "90", "--seed", "42", "--save-dir", "/tmp/q", "--json"});
  ASSERT_TRUE(result.options);
  const Options& o = *result.options;
  EXPECT_TRUE(o.headless && o.autopilot && o.json);
  EXPECT_EQ(o.runs, 3);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.saveDir, "/tmp/q");
}

}  // namespace
}  // namespace app
