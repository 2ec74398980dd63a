#pragma once

#include <cstdint>

namespace engine {

// A small, fast generator (PCG32) whose sequence is the same on every platform, so a seed replays
// the same game.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = DEFAULT_SEED) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // min inclusive, max exclusive; returns min when max <= min.
  int Range(int min, int maxExclusive);
  // both bounds inclusive.
  float Range(float min, float max);
  float Value() { return Range(0.f, 1.f); }

  static constexpr uint64_t DEFAULT_SEED = 0x5eed'0f'c0be'5ULL;

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// The engine's global generator, which serves every random draw of the game.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float Value();
  static RandomGenerator& Generator();
};

}  // namespace engine
