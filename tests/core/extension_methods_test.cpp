/*
 * Pins down integer rounding, linear remapping, random picks and shuffling. Rounding and remapping
 * run from tables of values; the random tests fix a seed and compare with a repeated sequence. Two
 * sources of randomness are involved: `Random` draws on the engine's generator, seeded by
 * `InitState`, while `Shuffle` repeats according to `SeedShuffle` and leaves the engine's sequence
 * untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "core/extension_methods.h"
#include "engine/random.h"
#include "engine/runtime.h"

namespace game {
namespace {

struct RoundCase {
  int i, nearest, expected;
};

// gtest finds this overload through the argument's namespace and uses it in failure output, so a
// case reads as "15 to 10" rather than as raw bytes.
void PrintTo(const RoundCase& c, std::ostream* out) {
  *out << c.i << " to " << c.nearest;
}

class ExtensionMethodsRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ExtensionMethodsRoundTest, RoundsToTheNearestMultiple) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(ExtensionMethods::Round(c.i, c.nearest), c.expected);
}

// The values agree with adding half of `nearest` and dividing with truncation towards zero. For 15
// to 10, (15 + 5) / 10 is 2, giving 20. For -16 to 10, (-16 + 5) / 10 is -1, giving -10 and not
// -20, so negative inputs lean towards zero.
INSTANTIATE_TEST_SUITE_P(
    Values, ExtensionMethodsRoundTest,
    ::testing::Values(RoundCase{14, 10, 10}, RoundCase{15, 10, 20}, RoundCase{5, 10, 10},
                      RoundCase{4, 10, 0}, RoundCase{0, 10, 0}, RoundCase{-14, 10, 0},
                      RoundCase{-15, 10, -10}, RoundCase{-16, 10, -10}, RoundCase{7, 20, 0},
                      RoundCase{10, 20, 20}, RoundCase{149, 100, 100}, RoundCase{150, 100, 200},
                      // Near the limits: no overflow, and a result past INT_MAX is held at the
                      // last multiple that fits.
                      RoundCase{INT_MAX, 10, 2147483640}, RoundCase{INT_MIN, 10, -2147483640},
                      RoundCase{INT_MAX, 2000000000, 2000000000},
                      RoundCase{INT_MIN, 1000000000, -1000000000}));

class ExtensionMethodsRoundFailureTest : public ::testing::TestWithParam<int> {};

TEST_P(ExtensionMethodsRoundFailureTest, RefusesAnythingButAPositiveMultipleOfTen) {
  // The exception is caught by hand because the parameter name and the message are checked as well
  // as the type.
  try {
    ExtensionMethods::Round(10, GetParam());
    FAIL() << "accepted " << GetParam();
  } catch (const engine::ArgumentOutOfRangeError& failure) {
    EXPECT_EQ(failure.Parameter(), "nearest");
    EXPECT_NE(std::string(failure.what()).find("Must round to a positive multiple of 10"),
              std::string::npos);
  }
}

// In turn: not a multiple of ten, zero, a negative multiple, a positive value that is too small,
// and the lowest int.
INSTANTIATE_TEST_SUITE_P(Nearest, ExtensionMethodsRoundFailureTest,
                         ::testing::Values(25, 0, -10, 5, INT_MIN));

struct RemapCase {
  float value, expected;
};

void PrintTo(const RemapCase& c, std::ostream* out) {
  *out << c.value;
}

class ExtensionMethodsRemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(ExtensionMethodsRemapTest, MapsTheAnimationSpeedRangeWithoutClamping) {
  EXPECT_FLOAT_EQ(ExtensionMethods::Remap(GetParam().value, 1, 30, 0, 1), GetParam().expected);
}

// The input range 1 to 30 spans 29, so 15.5 gives 14.5 / 29 = 0.5. Inputs outside it run past the
// ends: 45 gives 44 / 29, above 1, and 0 gives -1 / 29, below 0.
INSTANTIATE_TEST_SUITE_P(Values, ExtensionMethodsRemapTest,
                         ::testing::Values(RemapCase{1, 0}, RemapCase{30, 1},
                                           RemapCase{15.5f, 0.5f}, RemapCase{45, 44 / 29.f},
                                           RemapCase{0, -1 / 29.f}));

class ExtensionMethodsTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;  // resets the engine generator and reseeds rng, as a fresh launch
};

TEST_F(ExtensionMethodsTest, RandomOfAnEmptyListFails) {
  std::vector<int> empty;
  EXPECT_THROW(ExtensionMethods::Random(empty), engine::ArgumentOutOfRangeError);
}

TEST_F(ExtensionMethodsTest, RandomDrawsOnTheEngineGenerator) {
  // Replays depend on it: the same engine seed picks the same elements.
  std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  engine::Random::InitState(7);
  engine::RandomGenerator replay(7);
  for (int draw = 0; draw < 20; ++draw) {
    // Each pick has to use exactly one `Range` draw, or the replay falls out of step on later
    // rounds. The upper bound 5 is exclusive, since the result indexes five elements.
    EXPECT_EQ(ExtensionMethods::Random(list), list[static_cast<size_t>(replay.Range(0, 5))]);
  }
}

TEST_F(ExtensionMethodsTest, ShuffleOfNoneOrOneElementDrawsNothing) {
  std::vector<int> expected = {1, 2, 3, 4, 5, 6};
  ExtensionMethods::SeedShuffle(42);
  // This is the reference order: what seed 42 gives when nothing has been drawn before.
  ExtensionMethods::Shuffle(expected);

  ExtensionMethods::SeedShuffle(42);
  std::vector<int> none;
  std::vector<int> one = {9};
  ExtensionMethods::Shuffle(none);
  ExtensionMethods::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{9});
  // Had either drawn, the next shuffle would come out differently.
  std::vector<int> list = {1, 2, 3, 4, 5, 6};
  ExtensionMethods::Shuffle(list);
  EXPECT_EQ(list, expected);
}

TEST_F(ExtensionMethodsTest, ShuffleIsAPermutationThatASeedRepeatsAndLeavesTheEngineAlone) {
  std::vector<int> ordered(20);
  for (int i = 0; i < 20; ++i) ordered[static_cast<size_t>(i)] = i;
  engine::Random::InitState(3);

  ExtensionMethods::SeedShuffle(11);
  std::vector<int> first = ordered;
  ExtensionMethods::Shuffle(first);
  ExtensionMethods::SeedShuffle(11);
  std::vector<int> second = ordered;
  ExtensionMethods::Shuffle(second);

  EXPECT_EQ(first, second);
  // True for this seed and length, not for shuffles in general, since a permutation may leave the
  // order as it was.
  EXPECT_NE(first, ordered);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), ordered.begin()));
  // The engine was seeded with 3 before both shuffles. Its next draw equals the first draw of a
  // new generator seeded with 3 only if the shuffles took nothing from it.
  EXPECT_EQ(engine::Random::Range(0, 1000), engine::RandomGenerator(3).Range(0, 1000));
}

}  // namespace
}  // namespace game
