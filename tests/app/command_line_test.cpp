/*
 * Feeds argument lists to ParseCommandLine and checks the result, which holds either the options
 * or a message saying why the line was refused. Tables of cases drive most of the tests, one row
 * to a command line. Two helpers that work from the options are checked as well: FrameCap, which
 * gives the limit on frames, and ContentFolder, which gives the path of the content. A test that
 * reads the options first asserts that they are there, since dereferencing an empty optional is
 * undefined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "content/game_content.h"
#include "content_folder.h"

namespace app {
namespace {

// A command line that must be refused. The reason is only a fragment of the expected message, so a
// row can leave out wording or limits it does not test.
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

// The inset rows cover three malformed lists: two fields where one or four are needed, a negative
// edge, and four fields of which one is empty. "12x" starts with digits but must not be read as
// 12. An empty folder name after --check-content counts as a missing one, although leaving the
// name out altogether is allowed.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCommandLineTest,
    ::testing::Values(RefusedCase{{"--bogus"}, "unknown option '--bogus'"},
                      RefusedCase{{"--runs"}, "--runs needs a whole number"},
                      RefusedCase{{"--runs", "0"}, "--runs needs a whole number from 1 to"},
                      // Too large for the count: refused, not wrapped round to a few runs.
                      RefusedCase{{"--runs", "2147483648"}, "from 1 to 2147483647"},
                      RefusedCase{{"--frames", "99999999999"}, "--frames needs a whole number"},
                      RefusedCase{{"--frames", "12x"}, "--frames needs a whole number"},
                      RefusedCase{{"--seed", "-1"}, "--seed needs a whole number"},
                      RefusedCase{{"--save-dir"}, "--save-dir needs a folder"},
                      RefusedCase{{"--safe-inset"}, "--safe-inset is N or TOP,RIGHT,BOTTOM,LEFT"},
                      RefusedCase{{"--safe-inset", "10,20"}, "--safe-inset is N or"},
                      RefusedCase{{"--safe-inset", "0,0,-5,0"}, "--safe-inset is N or"},
                      RefusedCase{{"--safe-inset", "1,,2,3"}, "--safe-inset is N or"},
                      RefusedCase{{"--screenshot"}, "--screenshot needs a file"},
                      RefusedCase{{"--headless", "--screenshot", "a.png"},
                                  "cannot go with --headless"},
                      // Only the headless autopilot answers the lost popup for the player.
                      RefusedCase{{"--headless", "--no-continues"}, "needs --autopilot"},
                      RefusedCase{{"--parse-floor"}, "needs --headless"},
                      RefusedCase{{"--content"}, "--content needs a folder"},
                      RefusedCase{{"--check-content", ""}, "--check-content needs a folder"}));

// The cap is 64 bits wide because the bound for many runs is larger than an int can hold.
struct FrameCapCase {
  std::vector<std::string> arguments;
  int64_t cap;
};

class FrameCapTest : public ::testing::TestWithParam<FrameCapCase> {};

// From 29,827 runs on the runs' bound no longer fits an int; wrapped, it played no frame at all.
TEST_P(FrameCapTest, IsTheFramesGivenOrTheRunsBoundWithoutWrapping) {
  ParseResult result = ParseCommandLine(GetParam().arguments);
  ASSERT_TRUE(result.options) << result.message;
  EXPECT_EQ(FrameCap(*result.options), GetParam().cap);
}

// The rows for 29826 and 29827 runs stand on either side of the largest int. Without arguments the
// cap is the bound of a single run. A given frame count replaces the runs' bound instead of being
// combined with it, so the largest run count with --frames 5 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FrameCapTest,
    ::testing::Values(FrameCapCase{{}, MAX_FRAMES_PER_RUN},
                      FrameCapCase{{"--runs", "29826"}, 29826 * MAX_FRAMES_PER_RUN},
                      FrameCapCase{{"--runs", "29827"}, 29827 * MAX_FRAMES_PER_RUN},
                      FrameCapCase{{"--runs", "2147483647"}, 2147483647 * MAX_FRAMES_PER_RUN},
                      FrameCapCase{{"--runs", "2147483647", "--frames", "5"}, 5},
                      FrameCapCase{{"--frames", "2147483647"}, 2147483647}));

// Puts options that may go together on one line; --no-continues is accepted here because
// --autopilot is present. The given flags record that runs and frames were named, which their
// values alone could not tell from defaults.
TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult result =
      ParseCommandLine({"--headless", "--autopilot", "--runs", "3", "--frames", "90", "--seed",
                        "42", "--save-dir", "/tmp/q", "--json", "--no-continues"});
  ASSERT_TRUE(result.options);
  const Options& o = *result.options;
  EXPECT_TRUE(o.headless && o.autopilot && o.json && o.noContinues);
  EXPECT_TRUE(o.runsGiven && o.framesGiven);
  EXPECT_EQ(o.runs, 3);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.saveDir, "/tmp/q");
}

// One source of insets or both: the arguments, and the text of the environment variable, where
// nullptr means it is not set.
struct InsetCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* variable;
  engine::SafeInsets insets;
};

class SafeInsetTest : public ::testing::TestWithParam<InsetCase> {};

// The variable's text is passed in as the second argument, so no case has to change the
// environment of the test process.
TEST_P(SafeInsetTest, TheOptionOverridesTheEnvironment) {
  ParseResult result = ParseCommandLine(GetParam().arguments, GetParam().variable);
  ASSERT_TRUE(result.options) << result.message;
  EXPECT_EQ(result.options->safeInsets, GetParam().insets);
}

// The text lists the edges as top, right, bottom, left, while the struct declares them as left,
// bottom, right, top. So "90,10,40,30" becomes top 90, right 10, bottom 40 and left 30, and the 50
// in "0,0,50,0" is the bottom. A single number goes to all four edges, and an empty variable gives
// the same insets as none.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeInsetTest,
    ::testing::Values(
        InsetCase{"None", {}, nullptr, {}}, InsetCase{"EmptyVariable", {}, "", {}},
        InsetCase{"EveryEdge", {"--safe-inset", "100"}, nullptr, {100, 100, 100, 100}},
        InsetCase{"EachEdge",
                  {"--safe-inset", "90,10,40,30"},
                  nullptr,
                  {.left = 30, .bottom = 40, .right = 10, .top = 90}},
        InsetCase{"FromTheEnvironment", {}, "0,0,50,0", {.bottom = 50}},
        InsetCase{"OptionOverVariable", {"--safe-inset", "7"}, "0,0,50,0", {7, 7, 7, 7}}),
    [](const auto& param) { return std::string(param.param.name); });

// The message has to name the variable rather than --safe-inset, because the player typed no such
// option and would look for the mistake in the wrong place.
TEST(CommandLineTest, AnUnreadableVariableIsRefusedByName) {
  ParseResult result = ParseCommandLine({"--headless"}, "lots");
  EXPECT_FALSE(result.options);
  EXPECT_NE(result.message.find("QUARTERTURN_SAFE_INSET is N or"), std::string::npos);
}

// Naming boot sets sceneGiven too, so asking for boot can be told from giving no scene. A name
// outside the three, such as "shop", is refused.
TEST(CommandLineTest, TheWindowStartsFromBootUnlessASceneIsGiven) {
  ParseResult plain = ParseCommandLine({"--screenshot", "shot.png", "--frames", "5"});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->sceneGiven);
  EXPECT_EQ(plain.options->screenshot, "shot.png");
  for (const char* scene : {"run", "island", "boot"}) {
    ParseResult given = ParseCommandLine({"--scene", scene});
    ASSERT_TRUE(given.options) << scene;
    EXPECT_TRUE(given.options->sceneGiven);
    EXPECT_EQ(given.options->scene, scene);
  }
  EXPECT_FALSE(ParseCommandLine({"--scene", "shop"}).options);
}

// The folder expected in the options, nullopt when none was named, and whether the content is only
// to be checked.
struct ContentCase {
  std::vector<std::string> arguments;
  std::optional<std::string> contentDir;
  bool checkContent;
};

class ContentOptionTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentOptionTest, NamesTheFolderAndWhetherToOnlyCheckIt) {
  ParseResult result = ParseCommandLine(GetParam().arguments);
  ASSERT_TRUE(result.options) << result.message;
  EXPECT_EQ(result.options->contentDir, GetParam().contentDir);
  EXPECT_EQ(result.options->checkContent, GetParam().checkContent);
}

// The folder may come from --content or directly from --check-content, and both end up in
// contentDir. A bare --check-content after --content leaves the folder already read in place.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ContentOptionTest,
    ::testing::Values(ContentCase{{}, std::nullopt, false},
                      ContentCase{{"--content", "mods"}, "mods", false},
                      ContentCase{{"--check-content"}, std::nullopt, true},
                      // The folder of --check-content may be left out before another option.
                      ContentCase{{"--check-content", "--headless"}, std::nullopt, true},
                      ContentCase{{"--check-content", "mods"}, "mods", true},
                      ContentCase{{"--content", "mods", "--check-content"}, "mods", true}));

// A relative folder is joined to the current directory and an absolute one stays as it is. The
// test creates neither folder, so only the path is being worked out here.
TEST(ContentFolderTest, AGivenFolderIsFromTheCallersFolderAndNoneIsTheBuiltIn) {
  Options given;
  given.contentDir = "mods/content";
  EXPECT_EQ(ContentFolder(given), std::filesystem::current_path() / "mods/content");
  given.contentDir = "/srv/content";
  EXPECT_EQ(ContentFolder(given), "/srv/content");
  // Nothing is installed beside the test executable, so the source tree's folder serves.
  EXPECT_EQ(ContentFolder(Options{}), content::GameContent::DefaultFolder());
}

}  // namespace
}  // namespace app
