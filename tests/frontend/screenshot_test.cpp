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

}  // namespace
}  // namespace frontend
