/*
 * Steps a 64-bit linear congruential state and scrambles its old value into each 32-bit draw. The
 * static Random calls all pass to one global instance, so they share a single sequence.
 */
#include "engine/random.h"

#include "engine/static_state.h"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  // Must be odd for the state to run through its full period; seed 3 gives 7.
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t RandomGenerator::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns an undefined shift by 32 into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty span takes no draw, so the sequence stays where it was.
  if (maxExclusive <= min) return min;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply-shift keeps the draw unbiased enough for game spans and costs no division.
  auto offset = (static_cast<uint64_t>(NextU32()) * span) >> 32u;
  return static_cast<int>(min + static_cast<int64_t>(offset));
}

float RandomGenerator::Range(float min, float max) {
  // 24 bits fit a float exactly, and dividing by the largest value lets unit reach 1.
  constexpr uint32_t kSteps = (1u << 24u) - 1u;
  float unit = static_cast<float>(NextU32() >> 8u) / static_cast<float>(kSteps);
  return min + (max - min) * unit;
}

namespace {
RandomGenerator globalGenerator;
ResetWithRuntime resetGlobalGenerator{[] { globalGenerator.Seed(RandomGenerator::DEFAULT_SEED); }};
}  // namespace

void Random::InitState(uint64_t seed) {
  globalGenerator.Seed(seed);
}
int Random::Range(int min, int maxExclusive) {
  return globalGenerator.Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
  return globalGenerator.Range(min, max);
}
float Random::Value() {
  return globalGenerator.Value();
}
RandomGenerator& Random::Generator() {
  return globalGenerator;
}

}  // namespace engine
