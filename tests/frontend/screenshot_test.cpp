#include "frontend/screenshot_fixture.h"

namespace frontend {
namespace {

TEST_F(ScreenshotTest, ARunInProgressShowsTheTrackAndRunnerInTheMiddleAndTextAtTheEdges) {
  const PngImage shot = Shoot("--scene run --autopilot --endless --frames 300 --seed 11");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  const Region middle{480, 360, 800, 720};
  const std::vector<Rgb> track = CubeColours();
  EXPECT_GT(Share(shot, middle, [&](Rgb c) { return LooksLikeTrack(c, track); }), 0.03);
  EXPECT_GT(Share(shot, middle, LooksLikeRunner), 0.005);
  EXPECT_GT(SharpEdges(shot, {0, 0, 1280, 160}), 150) << "no text along the top";

  const nlohmann::json record = Record();
  EXPECT_EQ(record["scene"], "RunLevel");
  EXPECT_LE(record["draw_calls_median"].get<int>(), 60);
  EXPECT_GT(record["frame_ms_median"].get<double>(), 0);
}

TEST_F(ScreenshotTest, TheStartPopupIsDrawnOverTheWorld) {
  const PngImage shot = Shoot("--scene run --frames 40 --seed 11");
  ASSERT_EQ(shot.width, 1280);
  // The world behind is drawn, not the grey of a scene without a camera.
  EXPECT_LT(
      Share(shot, {0, 0, 1280, 720}, [](Rgb c) { return c.r == 128 && c.g == 128 && c.b == 128; }),
      0.5);
  EXPECT_GT(SharpEdges(shot, {320, 100, 960, 620}), 300) << "no popup text in the middle";
}

// A window of each shape a phone is held in. Its shorter side is 720 pixels either way, so text
// and buttons come out as many pixels in both.
struct WindowShape {
  const char* name;
  int width, height;
};

class ScreenShapeTest : public ScreenshotTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  PngImage ShootInShape(const std::string& arguments) {
    const WindowShape& shape = GetParam();
    PngImage shot = Shoot(
        arguments + " --window " + std::to_string(shape.width) + "x" + std::to_string(shape.height),
        "1280x1280");
    EXPECT_EQ(shot.width, shape.width);
    EXPECT_EQ(shot.height, shape.height);
    return shot;
  }
  static bool White(Rgb c) { return std::min({c.r, c.g, c.b}) > 225; }
  // The popups' dark blue panel, nearly opaque over whatever lies behind.
  static bool Panel(Rgb c) {
    return std::abs(c.r - 31) < 14 && std::abs(c.g - 36) < 14 && std::abs(c.b - 51) < 16;
  }
  static bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }
  static int Width(Region r) { return r.x1 - r.x0; }
  static int Height(Region r) { return r.y1 - r.y0; }
};

TEST_P(ScreenShapeTest, TheRunOverlayKeepsItsTextSizeAndStaysOnScreen) {
  const PngImage shot = ShootInShape("--scene run --autopilot --endless --frames 300 --seed 11");
  if (shot.width != GetParam().width) return;
  const int w = shot.width;
  // The coin counter hangs 147 pixels in from the top right corner in either shape.
  const Region counter{w - 260, 130, w - 30, 205};
  const Region digits = Extent(shot, counter, White);
  EXPECT_GE(Height(digits), 18) << "the coin count's digits are too small to read";
  EXPECT_LE(Height(digits), 30);
  EXPECT_GE(Width(digits), 40) << "no three-digit coin count";
  EXPECT_GT(SharpEdges(shot, {0, 0, w, 160}), 120) << "no text along the top";
}

TEST_P(ScreenShapeTest, TheStartPopupFitsTheScreenWithItsButtonBigEnoughToPress) {
  const PngImage shot = ShootInShape("--scene run --frames 60 --seed 11");
  if (shot.width != GetParam().width) return;
  const int w = shot.width, h = shot.height;
  const Region across = Extent(shot, {0, h / 2 - 4, w, h / 2 + 4}, Panel);
  const Region down = Extent(shot, {w / 2 - 4, 0, w / 2 + 4, h}, Panel);
  // Whole, with a margin on every side, as wide as it was made or as the screen allows.
  EXPECT_GE(across.x0, 15) << "the popup is cut at the left";
  EXPECT_LE(across.x1, w - 15) << "the popup is cut at the right";
  EXPECT_GE(down.y0, 15) << "the popup is cut at the top";
  EXPECT_LE(down.y1, h - 15) << "the popup is cut at the bottom";
  EXPECT_GE(Width(across), std::min(700, w - 80));
  const Region panel{across.x0, down.y0, across.x1, down.y1};
  const Region play = Extent(shot, panel, Green);
  EXPECT_GE(Height(play), 70) << "the play button is too small to press";
  EXPECT_GE(Width(play), 230);
  EXPECT_LE(play.y1, panel.y1) << "the play button is cut";
  // The level across the top of the panel, in letters at least 25 pixels tall.
  const Region title =
      Extent(shot, {panel.x0, panel.y0, panel.x1, panel.y0 + Height(panel) / 6}, White);
  EXPECT_GE(Height(title), 25) << "the popup's title is too small";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(WindowShape{"Sideways", 1280, 720},
                                           WindowShape{"Upright", 720, 1280}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace frontend
