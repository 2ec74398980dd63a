/*
 * Launches a toast, steps a runtime to a chosen moment and checks the pose, either applied to the
 * toast's rectangle or as bare alpha and scale. The four slides share one parameterised test, each
 * case giving its animation and its own off-screen check. The popup's opening is asked for
 * directly by time, with no runtime.
 */
#include "frontend/ui_motion.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/runtime.h"

namespace frontend {
namespace {

using platform::NotificationAnimation;

// A toast of 900 x 160 at the top middle of the 1920 x 1080 canvas, two seconds long: 0.3 s in,
// 1.4 s shown, 0.3 s out.
class ToastMotionTest : public ::testing::Test {
 protected:
  UiPose At(NotificationAnimation animation, float seconds) {
    widget.Launch(animation, platform::NotificationPosition::TopCenter, 2, "T", "M");
    // Whole steps only: 0 takes none, 1 takes 20, and 1.999 rounds up to 40, the full two seconds.
    // The 1e-4 keeps rounding in the summed t from adding a step.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) runtime.Step(0.05f);
    return UiMotion::Notification(widget, toast, {1920, 1080});
  }
  engine::Rect Seen(const UiPose& pose) const { return UiMotion::Apply(toast, pose); }

  engine::Runtime runtime;
  // Bound to a component inside the runtime, so it must stay declared after it.
  platform::NotificationWidget& widget =
      runtime.CreateEntity("toast").AddComponent<platform::NotificationWidget>();
  // Centred, as (1920 - 900) / 2 = 510; y counts upwards, so the top edge is at 1040, 40 below the
  // canvas's.
  const engine::Rect toast{510, 880, 900, 160};
};

struct SlideCase {
  const char* name;
  NotificationAnimation animation;
  bool (*offScreen)(const engine::Rect&);
};

class ToastSlideTest : public ToastMotionTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ToastSlideTest, StartsOffItsEdgeRestsInPlaceAndLeavesTheSameWay) {
  EXPECT_TRUE(GetParam().offScreen(Seen(At(GetParam().animation, 0))));
  EXPECT_EQ(Seen(At(GetParam().animation, 1)), toast);
  EXPECT_TRUE(GetParam().offScreen(Seen(At(GetParam().animation, 1.999f))));
}

// Each check allows one unit of the toast to remain on the canvas.
INSTANTIATE_TEST_SUITE_P(
    Slides, ToastSlideTest,
    ::testing::Values(SlideCase{"FromLeft", NotificationAnimation::SlideFromLeft,
                                [](const engine::Rect& r) { return r.x + r.width <= 1; }},
                      SlideCase{"FromRight", NotificationAnimation::SlideFromRight,
                                [](const engine::Rect& r) { return r.x >= 1919; }},
                      SlideCase{"FromTop", NotificationAnimation::SlideFromTop,
                                [](const engine::Rect& r) { return r.y >= 1079; }},
                      SlideCase{"FromBottom", NotificationAnimation::SlideFromBottom,
                                [](const engine::Rect& r) { return r.y + r.height <= 1; }}),
    game::CaseName());

TEST_F(ToastMotionTest, FadeAndPopComeInFromNothing) {
  EXPECT_NEAR(At(NotificationAnimation::Fade, 0).alpha, 0, 1e-3);
  EXPECT_NEAR(At(NotificationAnimation::Fade, 1).alpha, 1, 1e-3);
  EXPECT_LT(At(NotificationAnimation::Pop, 0).scale, 0.05f);
  EXPECT_NEAR(At(NotificationAnimation::Pop, 1).scale, 1, 1e-3);
}

// The scale starts below 0.9 but the alpha at exactly 0, so the jump in size is not seen.
TEST(PopupMotionTest, APopupGrowsInFromSlightlySmallerAndTransparent) {
  const UiPose start = UiMotion::PopupOpening(0);
  EXPECT_LT(start.scale, 0.9f);
  EXPECT_EQ(start.alpha, 0);
  const UiPose done = UiMotion::PopupOpening(UiMotion::POPUP_OPEN_SECONDS);
  EXPECT_FLOAT_EQ(done.scale, 1);
  EXPECT_FLOAT_EQ(done.alpha, 1);
}

}  // namespace
}  // namespace frontend
