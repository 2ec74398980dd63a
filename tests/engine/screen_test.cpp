/*
 * Checks the safe area as a plain calculation from screen size and insets, one table row per case.
 */
#include "engine/screen.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/runtime.h"

namespace engine {
namespace {

struct SafeAreaCase {
  const char* name;
  int width, height;
  SafeInsets insets;
  // Given as x, y, width, height; the first two insets set x and y, the last two take from the far
  // sides.
  Rect expected;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {
 protected:
  Runtime runtime;
};

TEST_P(SafeAreaTest, IsTheScreenLessItsInsetsAndNeverNegative) {
  const SafeAreaCase& c = GetParam();
  Screen& screen = Screen::Get();
  screen.width = c.width;
  screen.height = c.height;
  screen.safeInsets = c.insets;
  EXPECT_EQ(screen.SafeArea(), c.expected);
}

// Insets are limited to the screen and the size stops at zero. Crossing insets of 700 + 700 on a
// width of 1000 give width 0, not -400; an inset of 900 on a height of 600 puts y at 600; negative
// insets count as zero.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"Desktop", 1280, 720, {}, {0, 0, 1280, 720}},
        SafeAreaCase{"NotchAndHomeBar", 1080, 2340, {0, 100, 0, 100}, {0, 100, 1080, 2140}},
        SafeAreaCase{"Landscape", 2340, 1080, {132, 0, 96, 40}, {132, 0, 2112, 1040}},
        SafeAreaCase{"InsetsThatCross", 1000, 500, {700, 0, 700, 0}, {700, 0, 0, 500}},
        SafeAreaCase{"NegativeInsets", 800, 600, {-5, -5, -5, -5}, {0, 0, 800, 600}},
        SafeAreaCase{"InsetsWiderThanTheScreen", 800, 600, {0, 900, 0, 0}, {0, 600, 800, 0}}),
    game::CaseName{});

}  // namespace
}  // namespace engine
