#include "core/extension_methods.h"

#include <chrono>
#include <climits>
#include <random>

namespace game {

float ExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

int ExtensionMethods::Round(int i, int nearest) {
  if (nearest <= 0 || nearest % 10 != 0) {
    throw engine::ArgumentOutOfRangeError("nearest", "Must round to a positive multiple of 10");
  }
  const int64_t step = nearest;
  // Integer divisions truncate toward zero, which sends negative halves up like positive ones.
  const int64_t rounded = (static_cast<int64_t>(i) + step * 5 / 10) / step * step;
  // Only a positive i can round past the limit: for a negative one the sum lies between i and 0.
  if (rounded > INT_MAX) return static_cast<int>(INT_MAX / step * step);
  return static_cast<int>(rounded);
}

uint64_t ExtensionMethods::EntropySeed() {
  try {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32u) | device();
  } catch (const std::exception&) {
    // No entropy source: the clock still differs from launch to launch.
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace game
