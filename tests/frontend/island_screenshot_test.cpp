#include "frontend/screenshot_fixture.h"

namespace frontend {
namespace {

// The island as the window shows it at 1280 x 720 from the playing camera: the landing area in
// the lower half, the grove (left) and the ruins (right) beyond it, under fog until unlocked.
class IslandScreenshotTest : public ScreenshotTest {
 protected:
  // Past the arrival's advert and the camera's glide to the playing pose.
  static constexpr const char* SETTLED = "--scene island --seed 11 --frames 330";
  static constexpr Region GROVE{260, 110, 560, 290};
  static constexpr Region RUINS{720, 110, 1020, 290};
  static constexpr Region LANDING{300, 430, 980, 590};

  static bool LooksLikeFog(Rgb c) {
    return std::min({c.r, c.g, c.b}) > 165 &&
           std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 50;
  }
  // The character's coat: orange, far redder than green and greener than blue.
  static bool LooksLikeCharacter(Rgb c) {
    return c.r > 150 && c.r > 1.6f * c.g && c.g > 1.3f * c.b;
  }
  static bool LooksLikeWater(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 5; }
  static bool LooksLikeGrass(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 25; }
  static double Brightness(const PngImage& image, Region region) {
    double sum = 0;
    int count = 0;
    for (int y = region.y0; y < region.y1; ++y) {
      for (int x = region.x0; x < region.x1; ++x, ++count) {
        const Rgb c = At(image, x, y);
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      }
    }
    return count ? sum / count : 0;
  }
  void ExpectIslandRecord() {
    const nlohmann::json record = Record();
    EXPECT_EQ(record["scene"], "IslandLevel");
    EXPECT_LE(record["draw_calls_median"].get<int>(), 60);
  }
};

TEST_F(IslandScreenshotTest, AtStartTheIslandLiesInTheSeaWithFogOverTheLockedAreas) {
  const PngImage shot = Shoot(SETTLED);
  ASSERT_EQ(shot.width, 1280);
  ExpectIslandRecord();
  EXPECT_EQ(Record()["popup"], "");
  for (const Region edge : {Region{0, 300, 40, 540}, Region{1240, 300, 1280, 540}}) {
    EXPECT_GT(Share(shot, edge, LooksLikeWater), 0.5) << "no sea at x " << edge.x0;
  }
  for (const Region locked : {GROVE, RUINS}) {
    EXPECT_GT(Share(shot, locked, LooksLikeFog), 0.3) << "no fog at x " << locked.x0;
    EXPECT_GT(Brightness(shot, locked), Brightness(shot, LANDING) + 40);
  }
  EXPECT_LT(Share(shot, LANDING, LooksLikeFog), 0.05);
  EXPECT_GT(Share(shot, LANDING, LooksLikeGrass), 0.4);
  // The character stands on its start cell, just below the middle of the view.
  EXPECT_GT(Share(shot, {600, 350, 680, 430}, LooksLikeCharacter), 0.02);
  // The play button, green with its label.
  const Region play{520, 630, 760, 700};
  EXPECT_GT(Share(shot, play, [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }), 0.4);
  EXPECT_GT(SharpEdges(shot, play), 40) << "no label on the play button";
}

TEST_F(IslandScreenshotTest, AnAreaTheAutopilotUnlockedIsClearOfFog) {
  // The first run pays for the landing's obstacles and the grove: the autopilot opens it and stops
  // at its gate, where it still stands after the second run.
  PlayHeadless("--autopilot --runs 2 --seed 12");
  const nlohmann::json played = Record();
  ASSERT_EQ(played["areas_unlocked"], 1) << output;
  const PngImage shot = Shoot(SETTLED);
  ExpectIslandRecord();
  // The camera frames the character, who stopped at the grove's gate: the grove lies ahead,
  // the ruins to the right of it.
  const Region grove{520, 150, 860, 330}, ruins{1000, 130, 1280, 260};
  EXPECT_LT(Share(shot, grove, LooksLikeFog), 0.05);
  EXPECT_GT(Share(shot, grove, LooksLikeGrass), 0.3);
  EXPECT_GT(Share(shot, ruins, LooksLikeFog), 0.3) << "the ruins are still locked";
}

TEST_F(IslandScreenshotTest, TheDicePopupShowsItsDieOverTheIsland) {
  // The autopilot has just rolled the die for the moves its first walk needs.
  const PngImage shot = Shoot("--scene island --autopilot --seed 11 --frames 400");
  ExpectIslandRecord();
  ASSERT_EQ(Record()["popup"], "dice_popup");
  const Region die{580, 210, 700, 330};
  EXPECT_GT(Share(shot, die,
                  [](Rgb c) {
                    return std::min({c.r, c.g, c.b}) > 200;
                  }),
            0.5)
      << "no white die in the middle";
  // The panel darkens the world around the die, and its title is written above it.
  EXPECT_LT(Brightness(shot, {360, 360, 560, 460}), 80);
  EXPECT_GT(SharpEdges(shot, {440, 120, 840, 190}), 100) << "no title";
}

TEST_F(IslandScreenshotTest, OnAPhoneHeldUprightTheMenuKeepsItsButtonsWholeAndLarge) {
  const PngImage shot = Shoot(std::string(SETTLED) + " --window 720x1280", "1280x1280");
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  ExpectIslandRecord();
  // The bottom row: the play button in the middle, the shop's gold in the corner, both whole.
  const Region bottom{0, 1080, 720, 1280};
  const Region play =
      Extent(shot, bottom, [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20 && c.r < 120; });
  EXPECT_NEAR((play.x0 + play.x1) / 2, 360, 12);
  EXPECT_GE(play.y1 - play.y0, 90) << "the play button is small";
  EXPECT_GT(SharpEdges(shot, play), 40) << "no label on the play button";
  const Region shop = Extent(shot, {360, 1080, 720, 1280},
                             [](Rgb c) { return c.r > 180 && c.g > 120 && c.b < 90; });
  EXPECT_GE(shop.y1 - shop.y0, 70) << "the shop button is small";
  EXPECT_LE(shop.x1, 720 - 10) << "the shop button is cut at the edge";
  EXPECT_LE(shop.y1, 1280 - 10);
}

}  // namespace
}  // namespace frontend
