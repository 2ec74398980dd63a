/*
 * Feeds whole touches to a SwipeDetector and checks which swipes it reports. The up and down
 * events append to one string, so a test sees which were heard, how many and in what order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input.h"
#include "engine/runtime.h"
#include "runner/swipe_detector.h"

namespace game {
namespace {

struct SwipeCase {
  const char* name;
  friend void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }
  engine::Vec2 release;  // the touch begins at (100, 100)
  const char* heard;
};

class SwipeDetectorTest : public ::testing::TestWithParam<SwipeCase> {
 protected:
  SwipeDetectorTest() {
    detector.OnSwipeUp.Subscribe(nullptr, [this] { heard += "up"; });
    detector.OnSwipeDown.Subscribe(nullptr, [this] { heard += "down"; });
  }
  // A frame follows each stage, so the detector meets press, move and release one after the other.
  void Touch(engine::Vec2 from, engine::Vec2 to) {
    engine::Input::Get().InjectPointerDown(from);
    runtime.Step(1 / 60.f);
    engine::Input::Get().InjectPointerMove((from + to) * 0.5f);
    runtime.Step(1 / 60.f);
    engine::Input::Get().InjectPointerUp(to);
    runtime.Step(1 / 60.f);
  }

  engine::Runtime runtime;
  SwipeDetector& detector = runtime.CreateEntity("swipes").AddComponent<SwipeDetector>();
  std::string heard;
};

TEST_P(SwipeDetectorTest, ReportsMostlyVerticalSwipesBeyondTheThreshold) {
  Touch({100, 100}, GetParam().release);
  EXPECT_EQ(heard, GetParam().heard);
  // Once the touch is over, this field holds the release point, not the start.
  EXPECT_EQ(detector.fingerDown, GetParam().release);
}

// A rise of 31 counts and one of exactly 30 does not. The vertical part must also exceed the
// sideways one: 50 across with 40 up is no swipe, nor is 40 by 40.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeDetectorTest,
                         ::testing::Values(SwipeCase{"Up", {100, 131}, "up"},
                                           SwipeCase{"Down", {90, 60}, "down"},
                                           SwipeCase{"AtThresholdIsNoSwipe", {100, 130}, ""},
                                           SwipeCase{"MostlySideways", {150, 140}, ""},
                                           SwipeCase{"Diagonal", {140, 140}, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// Written as TEST_F, so it has no parameter and must not call GetParam.
TEST_F(SwipeDetectorTest, EachTouchIsMeasuredFromWhereItBegan) {
  Touch({100, 100}, {100, 200});
  Touch({100, 300}, {100, 280});  // short, though far below the last release
  Touch({100, 300}, {100, 250});
  EXPECT_EQ(heard, "updown");
}

}  // namespace
}  // namespace game
