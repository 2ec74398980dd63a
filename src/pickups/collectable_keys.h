#pragma once

#include <string_view>

namespace game {

// The keys of the run's tally; a pickup's key is its kind name in lower case.
class CollectableKeys {
 public:
  static constexpr std::string_view COIN = "coin";
  static constexpr std::string_view ARTIFACT = "artifact";
};

}  // namespace game
