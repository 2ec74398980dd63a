/*
 * Runs the content check on the shipped folder and on copies edited in place, comparing its return
 * value, 0 for good content and 1 for problems, and the text it prints. The edits replace exact
 * pieces of the JSON files, so a change to the shipped text they quote has to be repeated here.
 * The last test also plays the mended copy through the headless driver.
 */
#include "content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "content/content_copy.h"
#include "content/game_content.h"
#include "headless_driver.h"

namespace app {
namespace {

// Searching backwards from position 0 can match only at the very start, so rfind returning 0 means
// the output begins with this text.
TEST(ContentCheckTest, TheShippedContentChecksOut) {
  std::ostringstream printed;
  EXPECT_EQ(CheckContent(content::GameContent::DefaultFolder(), printed), 0) << printed.str();
  EXPECT_EQ(printed.str().rfind("Content OK: ", 0), 0u) << printed.str();
}

// The line breaks in the expected texts are part of the test: the second problem must have one
// before and after it. Finding both also shows that the check goes on to ui.json after a fault in
// goals.json.
TEST(ContentCheckTest, DamagedContentFailsWithEveryProblemOnALineOfItsOwn) {
  content::ContentCopy copy("content-check");
  copy.Edit("goals.json", "\"maxSwipes\": 60", "\"maxSwipes\": -1");
  copy.Edit("ui.json", "\"continueCosts\": [100, 200, 400]", "\"continueCosts\": []");
  std::ostringstream printed;
  EXPECT_EQ(CheckContent(copy.Folder(), printed), 1);
  EXPECT_NE(printed.str().find("goals.json at /goals/4/maxSwipes: a swipe goal allows no swipes or "
                               "more\n"),
            std::string::npos)
      << printed.str();
  EXPECT_NE(printed.str().find("\nui.json at /continueCosts: a coin continue needs at least one "
                               "price\n"),
            std::string::npos)
      << printed.str();
}

// A designer's afternoon: a popup's widget moved and renamed, a button pointed at another action,
// a difficulty's speed and a goal's reward changed, each with a slip; the check names every slip
// with its place, and once they are fixed the game plays the folder as it stands.
TEST(ContentCheckTest, ADesignersChangesAreCheckedThenPlayedWithoutBuilding) {
  content::ContentCopy copy("designer");
  copy.Edit("layouts.json",
            R"({ "name": "Level", "anchor": [0.5, 0.78], "size": [600, 80], "text": "{0}" })",
            R"({ "name": "LevelNumber", "anchor": [0.5, 0.7], "size": [600, 80], "text": "{0}" })");
  // The misspelt action is well-formed JSON; only a lookup among the known actions can find it.
  copy.Edit("layouts.json", R"("onClick": "wonPopup.showEndScreen")",
            R"("onClick": "run.leaveForIsle")");
  copy.Edit("difficulties.json", R"("maxSpeed": 12,)", R"("maxSpeed": "14",)");
  copy.Edit("goals.json", R"("amount": 6,)",
            R"("amount": 6, "reward": {"item": "gems", "amount": 5},)");

  std::ostringstream told;
  EXPECT_EQ(CheckContent(copy.Folder(), told), 1);
  // The rename is reported at levelText, the reference still asking for "Level", not at the
  // renamed widget. The last entry gives only the place, leaving the wording of that problem open.
  for (const char* slip :
       {"layouts.json at /layouts/2/widget/components/0/levelText: the layout \"won_popup\" has "
        "no widget \"Level\"",
        "layouts.json at /layouts/2/widget/children/6/button/onClick: there is no action "
        "\"run.leaveForIsle\"",
        "difficulties.json at /presets/0/playerSettings/maxSpeed: expected a number, found "
        "string",
        "goals.json at /goals/0/reward/item: "}) {
    EXPECT_NE(told.str().find(slip), std::string::npos) << slip << " in:\n" << told.str();
  }

  // The new widget name stays and the reference follows it.
  copy.Edit("layouts.json", R"("levelText": "Level",
            "rewardPrefab")",
            R"("levelText": "LevelNumber",
            "rewardPrefab")");
  copy.Edit("layouts.json", R"("onClick": "run.leaveForIsle")",
            R"("onClick": "run.leaveForIsland")");
  copy.Edit("difficulties.json", R"("maxSpeed": "14",)", R"("maxSpeed": 14,)");
  copy.Edit("goals.json", R"("item": "gems")", R"("item": "coin")");
  // Empties the stream so that a failure here prints only the second check's output.
  told.str("");
  EXPECT_EQ(CheckContent(copy.Folder(), told), 0) << told.str();

  const std::filesystem::path save = copy.Folder() / "save";
  Options options;
  options.headless = options.autopilot = true;
  options.runs = 2;
  options.runsGiven = true;
  options.seed = 3;
  options.saveDir = save.string();
  options.contentDir = copy.Folder().string();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunHeadless(options), 0);
  const std::string played = ::testing::internal::GetCapturedStdout();
  // A line for run 2 shows that play got past the first run on the edited content.
  EXPECT_NE(played.find("run 2: "), std::string::npos) << played;
}

}  // namespace
}  // namespace app
