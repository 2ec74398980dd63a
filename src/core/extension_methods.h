#pragma once

#include <cstdint>
#include <utility>

#include "engine/errors.h"
#include "engine/random.h"
#include "engine/static_state.h"

namespace game {

// Small operations several subsystems share. `Random` draws on the engine's generator, so a seed
// replays it; `Shuffle` (the loot box's) has a generator of its own, `rng`, seeded from the
// platform's entropy, so each launch shuffles differently. Replays must call SeedShuffle with their
// seed once the runtime exists (a new runtime reseeds `rng` from entropy, as a new process would).
class ExtensionMethods {
 public:
  // (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped.
  static float Remap(float value, float from1, float to1, float from2, float to2);

  // i to the nearest multiple of `nearest`, halves upwards: Round(15, 10) = 20, Round(-15, 10) =
  // -10, Round(-16, 10) = -10. `nearest` must be a positive multiple of 10, else
  // ArgumentOutOfRangeError. Computed in 64 bits; a result beyond the int range is held at the last
  // multiple of `nearest` that fits (Round(INT_MAX, 10) = 2147483640), so it stays a multiple.
  static int Round(int i, int nearest);

  // The element at a draw of the engine's generator from 0 to the size, exclusive. An empty list
  // fails with ArgumentOutOfRangeError.
  template <class List>
  static auto& Random(List& list) {
    if (list.empty()) {
      throw engine::ArgumentOutOfRangeError("list", "Cannot pick an element of an empty list");
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // Reorders the list in place, drawing on `rng`: from the back, swap each place with one at or
  // before it. Lists of 0 or 1 elements draw nothing.
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = rng.Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }

  static void SeedShuffle(uint64_t seed) { rng.Seed(seed); }

 private:
  static uint64_t EntropySeed();

  static inline engine::RandomGenerator rng{EntropySeed()};
  static inline engine::ResetWithRuntime resetRng{[] { rng.Seed(EntropySeed()); }};
};

}  // namespace game
