#include "frontend/hidden_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quaternion.h"

namespace frontend {
namespace {

using engine::Quat;
using engine::Vec3;

Mat4 Placed(Vec3 at, Quat turn, Vec3 size) {
  return Mat4::FromPose({at, turn, size});
}

// The run's view: the camera above and behind the runner, looking 22 degrees down, with the
// backdrop it carries 400 ahead, and the ground every style lays from 200 behind to 1000 ahead.
struct RunView {
  Vec3 eye;
  Quat turn = Quat::Euler(22, 0, 0);
  Mat4 viewProjection, backdrop;

  explicit RunView(Vec3 eyeAt) : eye(eyeAt) {
    viewProjection = Mat4::Perspective(60, 16.f / 9.f, 0.3f, 1000) * Mat4::View(eye, turn);
    backdrop = Placed(eye + turn * Vec3{0, -27, 400}, turn, {900, 426, 1});
  }
  static Mat4 Ground() { return Placed({0, -1.05f, 400}, Quat::Euler(90, 0, 0), {400, 1200, 1}); }
};

TEST(HiddenRowsTest, TheBackdropIsDrawnOnlyInTheRowsTheGroundLeavesOpen) {
  struct Case {
    std::string name;
    Vec3 eye;
    std::vector<Mat4> nearer;
    float lowAtLeast, lowAtMost;  // where the band may start; it always runs to the top
  };
  const RunView start({0, 5.5f, -7});
  const Mat4 ground = RunView::Ground();
  // A wall nearer than the backdrop, as wide as the screen but seen from behind: culled, so it
  // hides nothing.
  const Mat4 wallFromBehind = Placed({0, 5.5f, 100}, Quat::Euler(0, 180, 0), {2000, 2000, 1});
  // Facing the camera but behind the backdrop, or in front of it but half the screen wide.
  const Mat4 wallBehind = Placed({0, 5.5f, 900}, Quat::Identity(), {4000, 4000, 1});
  const Mat4 narrowWall = Placed({-50, 5.5f, 100}, Quat::Identity(), {100, 2000, 1});
  const Case cases[] = {
      {"the ground hides all but the rows near the horizon", start.eye, {ground}, 0.5f, 0.75f},
      // Just past the ground's end nothing hides the backdrop.
      {"past the ground's end", {0, 5.5f, 1100}, {ground}, -1, -1},
      {"a wall seen from behind", start.eye, {wallFromBehind}, -1, -1},
      {"a wall behind the backdrop", start.eye, {wallBehind}, -1, -1},
      {"a wall narrower than the screen", start.eye, {narrowWall}, -1, -1},
  };
  for (const Case& c : cases) {
    const RunView view(c.eye);
    std::vector<Mat4> quads = c.nearer;
    quads.push_back(view.backdrop);
    const RowBand band = HiddenRows::VisibleBand(view.viewProjection, view.backdrop, quads);
    const RowBand whole = HiddenRows::VisibleBand(view.viewProjection, view.backdrop, {});
    EXPECT_GE(band.low, c.lowAtLeast) << c.name;
    EXPECT_LE(band.low, c.lowAtMost + 1e-4f) << c.name;
    EXPECT_FLOAT_EQ(band.high, whole.high) << c.name;
    // The backdrop reaches a little above the horizon, which lies 22 degrees above the camera's
    // axis: about 0.8 of the way up from the middle of a 60-degree view.
    EXPECT_NEAR(whole.high, 0.8f, 0.02f) << c.name;
    EXPECT_FLOAT_EQ(whole.low, -1) << c.name;
  }
}

TEST(HiddenRowsTest, AQuadWhollyHiddenOrOutOfViewHasNoRows) {
  const RunView view({0, 5.5f, -7});
  const Mat4 wallInFront = Placed(view.eye + view.turn * Vec3{0, 0, 50}, view.turn, {500, 500, 1});
  const Mat4 quads[] = {wallInFront, view.backdrop};
  EXPECT_TRUE(HiddenRows::VisibleBand(view.viewProjection, view.backdrop, quads).Empty());
  const Mat4 behindTheEye = Placed(view.eye + view.turn * Vec3{0, 0, -50}, view.turn, {5, 5, 1});
  EXPECT_TRUE(HiddenRows::VisibleBand(view.viewProjection, behindTheEye, {}).Empty());
}

TEST(HiddenRowsTest, ABandCoversEveryPixelRowItTouches) {
  struct Case {
    float low, high;
    int first, count;
  };
  // 720 rows: a pixel row more on each side than the band touches, within the picture.
  const Case cases[] = {{-1, 1, 0, 720}, {0.5f, 0.8f, 539, 110}, {0.5f, 0.5f, 539, 2}};
  for (const Case& c : cases) {
    int first = -1, count = -1;
    RowBand{c.low, c.high}.Pixels(720, first, count);
    EXPECT_EQ(first, c.first) << c.low << " to " << c.high;
    EXPECT_EQ(count, c.count) << c.low << " to " << c.high;
  }
}

}  // namespace
}  // namespace frontend
