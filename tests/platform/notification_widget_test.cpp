/*
 * Steps a real Runtime by fixed amounts of time and reads back what a launched toast does. The
 * fixture tests drive one widget through its phases and count completion callbacks. The
 * parameterized test instead builds a canvas for each case and compares the rectangle that Launch
 * leaves behind. Screen is reached through Screen::Get(), so a placement case has to set size and
 * insets before it launches.
 */
#include "platform/notification_widget.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace platform {
namespace {

class NotificationWidgetTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  // Declared first because the entity and widget references below are initialized from it, in
  // declaration order.
  engine::Runtime runtime;
  engine::Entity& entity = runtime.CreateEntity("toast");
  NotificationWidget& widget = entity.AddComponent<NotificationWidget>();
  // Tests false once the entity is destroyed, which is how a test sees that a finished toast
  // removed itself.
  engine::Ref<engine::Entity> alive = &entity;
  int completions = 0;
};

TEST_F(NotificationWidgetTest, ComesInStaysGoesAndCompletesOnce) {
  widget.SetOnComplete([this] { ++completions; });
  EXPECT_EQ(widget.Phase(), NotificationPhase::Idle);
  widget.Launch(NotificationAnimation::SlideFromLeft, NotificationPosition::TopRight, 2, "T", "M");
  // 0.3 s in, 1.4 s shown, 0.3 s out.
  Frames(1);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Entering);
  // One 0.1 s step into the 0.3 s entrance gives a progress of 0.1 / 0.3.
  EXPECT_NEAR(widget.PhaseProgress(), 1 / 3.f, 1e-4);
  Frames(3);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Showing);
  // The clock goes from 0.4 s to 1.8 s here, past the start of the exit at 1.7 s; the last two
  // steps bring it to 2.0 s.
  Frames(14);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Leaving);
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(alive);
}

TEST_F(NotificationWidgetTest, RealTimeCountsSoASlowedGameDoesNotHoldIt) {
  widget.SetOnComplete([this] { ++completions; });
  runtime.time.timeScale = 0;
  widget.Launch(NotificationAnimation::Pop, NotificationPosition::Center, 0.5f, "T", "M");
  // Six steps make 0.6 s, more than the 0.5 s asked for, while scaled time stands still.
  Frames(6);
  EXPECT_EQ(completions, 1);
}

TEST_F(NotificationWidgetTest, WithoutALaunchNothingEnds) {
  widget.SetOnComplete([this] { ++completions; });
  Frames(50);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(alive);
}

struct PlaceCase {
  const char* name;
  NotificationPosition position;
  engine::SafeInsets insets;
  // The origin is the lower left corner: TopLeft has y = 1080 - 40 - 160 = 880. With insets of 60
  // at the left and 100 at the top, it moves to x = 60 + 40 = 100 and y = 780, and a centred toast
  // gets x = 60 + (1860 - 900) / 2 = 540.
  engine::Rect expected;  // canvas units on the 1920 x 1080 reference screen
};

class NotificationPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// A launch moves the toast to its corner or edge, 40 units in, whatever its template said.
TEST_P(NotificationPlaceTest, ALaunchPutsTheToastWhereItsPositionSays) {
  engine::Runtime runtime;
  engine::Screen::Get().width = 1920;
  engine::Screen::Get().height = 1080;
  engine::Screen::Get().safeInsets = GetParam().insets;
  engine::Entity& canvas = runtime.CreateEntity("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();
  engine::Entity& toast = canvas.CreateChild("toast");
  auto& rect = toast.AddComponent<engine::RectTransform>();
  // The launch must replace this anchor but keep the 900 x 160 size.
  rect.SetAnchored({0.5f, 1}, {900, 160});
  toast.AddComponent<NotificationWidget>().Launch(NotificationAnimation::Fade, GetParam().position,
                                                  2, "T", "M");
  EXPECT_EQ(rect.CanvasRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, NotificationPlaceTest,
    ::testing::Values(
        PlaceCase{"TopLeft", NotificationPosition::TopLeft, {}, {40, 880, 900, 160}},
        PlaceCase{"TopCenter", NotificationPosition::TopCenter, {}, {510, 880, 900, 160}},
        PlaceCase{"Center", NotificationPosition::Center, {}, {510, 460, 900, 160}},
        PlaceCase{"BottomRight", NotificationPosition::BottomRight, {}, {980, 40, 900, 160}},
        // A notch on top and a bar on the left: the toast keeps its margin from both.
        PlaceCase{"TopLeftPastTheNotch",
                  NotificationPosition::TopLeft,
                  {60, 0, 0, 100},
                  {100, 780, 900, 160}},
        PlaceCase{"TopCenterOfTheSafeArea",
                  NotificationPosition::TopCenter,
                  {60, 0, 0, 100},
                  {540, 780, 900, 160}}),
    game::CaseName());

}  // namespace
}  // namespace platform
