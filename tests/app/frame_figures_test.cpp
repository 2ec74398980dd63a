/*
 * Adds frame values to FrameFigures and checks the medians, percentiles, maxima and slowest frames
 * it reports. Only the latest KEPT values count for the latest figures, while the first ones are
 * held separately and the total goes on counting.
 */
#include "frame_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace app {
namespace {

// Each value equals its place, so an expected figure also tells which frame it came from.
std::vector<double> Rising(size_t count) {
  std::vector<double> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = static_cast<double>(i);
  return values;
}

// A sequence of values and the figures expected from its end.
struct LatestCase {
  std::string name;
  std::vector<double> values;
  uint64_t frames;  // the last this many are read
  double median, p90, max;
  std::vector<uint64_t> slowest;  // the three slowest, by their place among all added
};

class FrameFiguresLatestTest : public ::testing::TestWithParam<LatestCase> {};

TEST_P(FrameFiguresLatestTest, ReadsTheLatestFramesKept) {
  const LatestCase& c = GetParam();
  FrameFigures figures;
  for (double value : c.values) figures.Add(value);
  EXPECT_DOUBLE_EQ(figures.LastMedian(c.frames), c.median);
  EXPECT_DOUBLE_EQ(figures.LastPercentile(c.frames, 0.9), c.p90);
  EXPECT_DOUBLE_EQ(figures.LastMax(c.frames), c.max);
  std::vector<uint64_t> slowest;
  for (const FrameFigures::Slow& slow : figures.LastSlowest(c.frames, 3)) {
    // The index counts from the first value ever added, not from the start of the kept ones, so it
    // can be used on the case's own list even after wrapping.
    EXPECT_DOUBLE_EQ(slow.value, c.values[slow.index]);
    slowest.push_back(slow.index);
  }
  EXPECT_EQ(slowest, c.slowest);
}

constexpr uint64_t KEPT = FrameFigures::KEPT;

// The 90th percentile takes a whole place, rounded down: for five values, 4 * 0.9 is 3.6, so place
// 3 of the sorted values, which is 4. Asking for KEPT + 10 frames gives only the KEPT that remain,
// values 10 to KEPT + 9.
INSTANTIATE_TEST_SUITE_P(
    Figures, FrameFiguresLatestTest,
    ::testing::Values(LatestCase{"none", {}, 10, 0, 0, 0, {}},
                      LatestCase{"unordered", {5, 1, 4, 2, 3}, 5, 3, 4, 5, {0, 2, 4}},
                      LatestCase{"only_the_last_asked", {9, 8, 1, 2, 3}, 3, 2, 2, 3, {4, 3, 2}},
                      // Past a minute the oldest drop out of the latest, the ring wrapping round.
                      LatestCase{"wrapped",
                                 Rising(KEPT + 10),
                                 KEPT + 10,
                                 10 + KEPT / 2,
                                 10 + static_cast<double>((KEPT - 1) * 9 / 10),
                                 KEPT + 9,
                                 {KEPT + 9, KEPT + 8, KEPT + 7}},
                      LatestCase{"slow_frame_kept_only_while_recent",
                                 [] {
                                   std::vector<double> values(KEPT + 5, 1);
                                   // With KEPT + 5 values, places 0 to 4 have dropped out, so this
                                   // 100 must not show. The 50 at KEPT + 1 is the maximum, and the
                                   // equal values after it are listed oldest first, from place 5.
                                   values[2] = 100;
                                   values[KEPT + 1] = 50;
                                   return values;
                                 }(),
                                 KEPT + 5,
                                 1,
                                 1,
                                 50,
                                 {KEPT + 1, 5, 6}}),
    game::CaseName{});

// The first KEPT values are 0 to KEPT - 1 and the last start at 2 * KEPT, so each median lies KEPT
// / 2 above its own start.
TEST(FrameFiguresTest, FirstMedianKeepsTheFirstMinuteWhileLatestMovesOn) {
  FrameFigures figures;
  for (double value : Rising(3 * KEPT)) figures.Add(value);
  EXPECT_DOUBLE_EQ(figures.FirstMedian(KEPT), KEPT / 2);
  EXPECT_DOUBLE_EQ(figures.LastMedian(KEPT), 2 * KEPT + KEPT / 2);
  EXPECT_EQ(figures.Count(), 3 * KEPT);
}

}  // namespace
}  // namespace app
