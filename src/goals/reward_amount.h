#pragma once

#include <optional>
#include <string>

namespace game {

// One row of what a run pays: an inventory item by key (none for the score) and how many.
struct RewardAmount {
  std::optional<std::string> name;
  std::string sprite;
  int amount = 0;

  friend bool operator==(const RewardAmount&, const RewardAmount&) = default;
};

}  // namespace game
