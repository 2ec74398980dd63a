#include "frontend/screenshot_fixture.h"

namespace frontend {
namespace {

// The start popup over a fresh run: the first thing a player sees of a level.
TEST_F(ScreenshotTest, TheStartPopupCentresItsLevelAndHidesTheSwipeHint) {
  const PngImage shot = Shoot("--scene run --frames 40 --seed 11");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  // The white of the level's title and number, in the popup's top band above "GOALS".
  int left = shot.width, right = -1;
  for (int y = 95; y < 225; ++y) {
    for (int x = 280; x < 1000; ++x) {
      const Rgb c = At(shot, x, y);
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_GT(right, left) << "no level title";
  EXPECT_NEAR((left + right) / 2.0, shot.width / 2.0, 6) << left << " to " << right;

  // The hint's orange, dimmed by the popup's backdrop, left of the popup, where it peeked out
  // from under the popup's edge; the dirt around it is far less saturated.
  auto orange = [](Rgb c) { return c.r > 55 && c.r > 1.4f * c.g && c.g > 2.2f * c.b; };
  EXPECT_LT(Share(shot, {20, 495, 270, 558}, orange), 0.02);
}

}  // namespace
}  // namespace frontend
