#include "content_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/content_copy.h"
#include "content/game_content.h"

namespace app {
namespace {

TEST(ContentCheckTest, TheShippedContentChecksOut) {
  std::ostringstream printed;
  EXPECT_EQ(CheckContent(content::GameContent::DefaultFolder(), printed), 0) << printed.str();
  EXPECT_EQ(printed.str().rfind("Content OK: ", 0), 0u) << printed.str();
}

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

}  // namespace
}  // namespace app
