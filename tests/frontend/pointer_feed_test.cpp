#include "frontend/pointer_feed.h"

#include <gtest/gtest.h>

#include <functional>

#include "case_name.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace frontend {
namespace {

// A window of 640 x 360 points whose drawable is 1280 x 720 pixels, as on a high-DPI screen.
class PointerFeedTest : public ::testing::Test {
 protected:
  static constexpr engine::Vec2 WINDOW_POINTS = {640, 360};

  PointerFeedTest() {
    engine::Screen::Get().width = 1280;
    engine::Screen::Get().height = 720;
    feed.SetSizes(640, 360, 1280, 720);
  }
  // Steps a frame on what was fed; counts the presses the runtime saw in it.
  int Frame() {
    runtime.Step(1 / 60.f);
    presses += input.PointerDown() ? 1 : 0;
    return presses;
  }
  // Window points of a fraction of the window, y down.
  static engine::Vec2 Points(engine::Vec2 fraction) {
    return {fraction.x * WINDOW_POINTS.x, fraction.y * WINDOW_POINTS.y};
  }

  engine::Runtime runtime;
  engine::Input& input = engine::Input::Get();
  PointerFeed feed;
  int presses = 0;
};

TEST_F(PointerFeedTest, AFingerDragsThePointerInDrawablePixelsAndTapsOnceAsItLifts) {
  feed.FingerDown(7, 160, 90, input);
  feed.MouseDown(160, 90, input);  // a mouse copy of the touch: the finger holds the pointer
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(input.PointerHeld());
  // Drawable pixels from the bottom left.
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{320, 540}));
  feed.FingerMove(7, 160, 180, input);
  feed.MouseUp(160, 180, input);
  Frame();
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{320, 360}));
  feed.FingerUp(7, 160, 180, input);
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(feed.Held());
}

// A pinch would otherwise drag the camera with its first finger.
TEST_F(PointerFeedTest, ASecondFingerCancelsThePointerWhereItWasUntilEveryFingerIsUp) {
  feed.FingerDown(7, 160, 90, input);
  Frame();
  feed.FingerMove(7, 192, 90, input);
  Frame();
  feed.FingerDown(8, 480, 270, input);
  Frame();
  EXPECT_TRUE(input.PointerCanceled()) << "a pinch is no release: it clicks and taps nothing";
  EXPECT_FALSE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(feed.Held());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{384, 540}));
  // Neither finger moves the pointer while the pinch lasts, nor the one left after the other
  // lifts, nor a third; and nothing presses again.
  feed.FingerMove(7, 64, 90, input);
  feed.FingerMove(8, 576, 270, input);
  Frame();
  feed.FingerDown(9, 320, 36, input);
  feed.FingerUp(8, 576, 270, input);
  Frame();
  feed.FingerMove(7, 128, 216, input);
  feed.FingerUp(9, 320, 36, input);
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{384, 540}));
  EXPECT_EQ(input.Touches().size(), 0u);
  feed.FingerUp(7, 128, 216, input);
  Frame();
  EXPECT_FALSE(input.PointerUp()) << "let go once, when the pinch began";
  // With every finger up, the next one is the pointer again.
  feed.FingerDown(10, 320, 180, input);
  Frame();
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(feed.Held());
}

// However the pinch's fingers leave, lifted, taken back by the system (a browser cancels every
// touch when it takes over the screen), or forgotten as the window loses focus, the next finger
// is the pointer again and scrolls nothing.
struct PinchEndCase {
  const char* name;
  std::function<void(PointerFeed&, engine::Input&)> end;
};

class PinchEndTest : public PointerFeedTest, public ::testing::WithParamInterface<PinchEndCase> {};

TEST_P(PinchEndTest, AfterThePinchTheNextFingerIsThePointer) {
  feed.FingerDown(7, 160, 90, input);
  feed.FingerDown(8, 480, 270, input);
  Frame();
  GetParam().end(feed, input);
  Frame();
  EXPECT_FALSE(input.PointerUp());
  feed.FingerDown(9, 320, 180, input);
  Frame();
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(input.PointerHeld());
  feed.FingerMove(9, 320, 90, input);
  Frame();
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{640, 540}));
  EXPECT_EQ(input.Scroll(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PinchEndTest,
    ::testing::Values(PinchEndCase{"Lifted",
                                   [](PointerFeed& feed, engine::Input& input) {
                                     feed.FingerUp(8, 480, 270, input);
                                     feed.FingerUp(7, 160, 90, input);
                                   }},
                      PinchEndCase{"TakenBack",
                                   [](PointerFeed& feed, engine::Input& input) {
                                     feed.FingerCancel(7, input);
                                     feed.FingerCancel(8, input);
                                   }},
                      PinchEndCase{"OneLiftedOneTakenBack",
                                   [](PointerFeed& feed, engine::Input& input) {
                                     feed.FingerCancel(7, input);
                                     feed.FingerUp(8, 480, 270, input);
                                   }},
                      // The fingers' ups never come.
                      PinchEndCase{"FocusLost", [](PointerFeed& feed,
                                                   engine::Input& input) { feed.Release(input); }}),
    game::CaseName());

struct PinchCase {
  const char* name;
  engine::Vec2 firstFrom, firstTo, secondFrom, secondTo;  // fractions of the window, y down
  float notches;
};

class PinchTest : public PointerFeedTest, public ::testing::WithParamInterface<PinchCase> {};

// Fingers apart scroll as the wheel pushed away does; half the screen's diagonal is 5 notches.
TEST_P(PinchTest, ThePinchScrollsByHowFarTheFingersSpreadOrClose) {
  const PinchCase& pinch = GetParam();
  const engine::Vec2 firstFrom = Points(pinch.firstFrom), secondFrom = Points(pinch.secondFrom);
  const engine::Vec2 firstTo = Points(pinch.firstTo), secondTo = Points(pinch.secondTo);
  feed.FingerDown(1, firstFrom.x, firstFrom.y, input);
  feed.FingerDown(2, secondFrom.x, secondFrom.y, input);
  Frame();
  EXPECT_EQ(input.Scroll(), 0.f);
  // Each finger's move in two steps, so the frame's scroll is what they add up to.
  const engine::Vec2 firstMid = (firstFrom + firstTo) * 0.5f;
  const engine::Vec2 secondMid = (secondFrom + secondTo) * 0.5f;
  feed.FingerMove(1, firstMid.x, firstMid.y, input);
  feed.FingerMove(2, secondMid.x, secondMid.y, input);
  feed.FingerMove(1, firstTo.x, firstTo.y, input);
  feed.FingerMove(2, secondTo.x, secondTo.y, input);
  Frame();
  EXPECT_NEAR(input.Scroll(), pinch.notches, 1e-3f);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(input.PointerHeld());
  Frame();
  EXPECT_EQ(input.Scroll(), 0.f) << "still fingers scroll no more";
}

INSTANTIATE_TEST_SUITE_P(
    Pinches, PinchTest,
    ::testing::Values(
        PinchCase{"ApartByHalfTheScreen", {0.25f, 0.25f}, {0, 0}, {0.75f, 0.75f}, {1, 1}, 5},
        PinchCase{"TogetherByHalfTheScreen", {0, 0}, {0.25f, 0.25f}, {1, 1}, {0.75f, 0.75f}, -5},
        PinchCase{"OneFingerHalfWayIn",
                  {0.25f, 0.25f},
                  {0.5f, 0.5f},
                  {0.75f, 0.75f},
                  {0.75f, 0.75f},
                  -2.5f},
        PinchCase{"BothSlidingTogetherAsAPan",
                  {0.2f, 0.5f},
                  {0.4f, 0.3f},
                  {0.6f, 0.5f},
                  {0.8f, 0.3f},
                  0}),
    game::CaseName());

TEST_F(PointerFeedTest, AMouseHoldsThePointerOnlyWhilePressedAndLetsGoWhenFocusIsLost) {
  feed.MouseMove(300, 300, input);  // passing over the window
  Frame();
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(input.TouchCount(), 0);
  feed.MouseDown(100, 100, input);
  Frame();
  feed.MouseMove(100, 60, input);
  Frame();
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{200, 600}));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Moved);
  // A finger while the mouse holds the pointer changes nothing, nor does the system taking it
  // back.
  feed.FingerDown(1, 576, 324, input);
  feed.FingerMove(1, 500, 300, input);
  feed.FingerCancel(1, input);
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(input.PointerCanceled());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{200, 600}));
  feed.Release(input);
  Frame();
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(feed.Held());
}

// A press on a button reaches it, and the cube input can tell it is over the interface; only a
// press that ends by letting go clicks, never one taken back or made a pinch.
struct PressCase {
  const char* name;
  std::function<void(PointerFeed&, engine::Input&)> press, end;
  int clicks;
};

class PointerFeedPressTest : public PointerFeedTest,
                             public ::testing::WithParamInterface<PressCase> {};

TEST_P(PointerFeedPressTest, APressOnAWidgetClicksItOnlyWhenItLetsGo) {
  engine::Entity& canvas = runtime.CreateEntity("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  engine::Entity& widget = canvas.CreateChild("button");
  auto& layout = widget.AddComponent<engine::RectTransform>();
  layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
  layout.anchoredPosition = {0, 0};
  layout.sizeDelta = {300, 300};  // canvas units: 200 x 200 drawable pixels at the bottom left
  widget.AddComponent<engine::Image>();
  int clicks = 0;
  widget.AddComponent<engine::Button>().onClick.AddListener(nullptr, [&] { ++clicks; });

  GetParam().press(feed, input);  // at points (50, 320): pixels (100, 80)
  Frame();
  EXPECT_TRUE(input.PointerOverUI());
  GetParam().end(feed, input);
  Frame();
  EXPECT_EQ(clicks, GetParam().clicks);
  EXPECT_FALSE(feed.Held());
  // Whatever ended it, the next press is the pointer's again.
  feed.MouseDown(400, 100, input);
  Frame();
  EXPECT_EQ(presses, 2);
  EXPECT_FALSE(input.PointerOverUI());
}

void MouseOnWidget(PointerFeed& feed, engine::Input& input) {
  feed.MouseDown(50, 320, input);
}
void FingerOnWidget(PointerFeed& feed, engine::Input& input) {
  feed.FingerDown(3, 50, 320, input);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PointerFeedPressTest,
    ::testing::Values(
        PressCase{"MouseClick", MouseOnWidget,
                  [](PointerFeed& feed, engine::Input& input) { feed.MouseUp(50, 320, input); }, 1},
        PressCase{"FingerTap", FingerOnWidget,
                  [](PointerFeed& feed, engine::Input& input) { feed.FingerUp(3, 50, 320, input); },
                  1},
        PressCase{"FingerTakenBack", FingerOnWidget,
                  [](PointerFeed& feed, engine::Input& input) { feed.FingerCancel(3, input); }, 0},
        PressCase{"FingerMadeAPinch", FingerOnWidget,
                  [](PointerFeed& feed, engine::Input& input) {
                    feed.FingerDown(4, 400, 100, input);
                    feed.FingerUp(3, 50, 320, input);
                    feed.FingerUp(4, 400, 100, input);
                  },
                  0}),
    game::CaseName());

}  // namespace
}  // namespace frontend
