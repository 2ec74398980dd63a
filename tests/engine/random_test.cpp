/*
 * Checks the bounds of random draws and that a seed replays its sequence, both on a
 * RandomGenerator of its own and through the static Random under a live Runtime.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "engine/runtime.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsReachBoth) {
  RandomGenerator generator(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(generator.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(generator.Range(5, 5), 5);
  // An empty or reversed range gives back the lower argument instead of failing.
  EXPECT_EQ(generator.Range(5, 1), 5);

  float low = 1, high = 0;
  // With so many draws, missing the outer 0.0001 at either end is very unlikely, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 200000; ++i) {
    float v = generator.Range(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 1e-4f);
  EXPECT_GT(high, 1 - 1e-4f);
}

TEST(RandomTest, ASeedReplaysTheSameSequenceAndANewRuntimeStartsFromTheDefaultSeed) {
  std::vector<int> first, second;
  {
    // Each block ends its Runtime before the next begins, so the second sequence cannot carry on
    // from the first.
    Runtime runtime;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
  }
  {
    Runtime runtime;
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 1000));
    Random::InitState(99);
    int a = Random::Range(0, 1 << 30);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine
