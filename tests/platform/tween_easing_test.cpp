/*
 * Checks the easing curves from three sides: a loop over the enum for end points and name round
 * trips, a table of single points for the shape of chosen curves, and a table of names that must
 * or must not resolve. Everything under test is a static call, so no fixture or runtime is
 * involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/easing.h"

namespace platform {
namespace {

TEST(TweenEasingTest, EveryCurveRunsFromZeroToOneAndFindsItsOwnName) {
  // The cast relies on the curves being numbered 0 to COUNT - 1 without gaps.
  for (int i = 0; i < Easing::COUNT; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::Name(ease));
    EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-3f);
    EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-3f);
    EXPECT_EQ(Easing::Find(Easing::Name(ease)), ease);
  }
}

// One point inside each family tells in from out and one family from another.
struct PointCase {
  Ease ease;
  float t, expected;
};

void PrintTo(const PointCase& c, std::ostream* out) {
  *out << Easing::Name(c.ease) << " at " << c.t;
}

class TweenEasingPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(TweenEasingPointTest, MatchesTheStandardCurve) {
  const PointCase& c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// In-out cubic needs a point in each half: 4 * 0.25^3 = 0.0625 in the first, and its mirror 1 - 4
// * 0.25^3 = 0.9375 at 0.75 in the second.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEasingPointTest,
    ::testing::Values(
        PointCase{Ease::Linear, 0.3f, 0.3f}, PointCase{Ease::InQuad, 0.5f, 0.25f},
        PointCase{Ease::OutQuad, 0.5f, 0.75f}, PointCase{Ease::InCubic, 0.5f, 0.125f},
        PointCase{Ease::OutCubic, 0.5f, 0.875f}, PointCase{Ease::InOutCubic, 0.25f, 0.0625f},
        PointCase{Ease::InOutCubic, 0.5f, 0.5f}, PointCase{Ease::InOutCubic, 0.75f, 0.9375f},
        PointCase{Ease::InQuart, 0.5f, 0.0625f}, PointCase{Ease::InQuint, 0.5f, 0.03125f},
        PointCase{Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)}, PointCase{Ease::InExpo, 0.5f, 0.03125f},
        PointCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        PointCase{Ease::OutBounce, 0.2f, 7.5625f * 0.04f}));

struct NameCase {
  std::string_view name;
  // Empty for a name that must be refused.
  std::optional<Ease> expected;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.name << '"';
}

class TweenEasingNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TweenEasingNameTest, FindsNamesIgnoringCaseAndNothingElse) {
  EXPECT_EQ(Easing::Find(GetParam().name), GetParam().expected);
}

// The near misses each rule out a looser lookup: "inOutCubicc" a prefix match, "in out cubic" one
// that skips spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, TweenEasingNameTest,
    ::testing::Values(NameCase{"linear", Ease::Linear}, NameCase{"inOutCubic", Ease::InOutCubic},
                      NameCase{"INOUTCUBIC", Ease::InOutCubic},
                      NameCase{"OutBounce", Ease::OutBounce}, NameCase{"", std::nullopt},
                      NameCase{"wobble", std::nullopt}, NameCase{"in out cubic", std::nullopt},
                      NameCase{"inOutCubicc", std::nullopt}));

}  // namespace
}  // namespace platform
