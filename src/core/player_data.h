#pragma once

#include <limits>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "core/next_level_settings.h"

namespace game {

// The player's progress. A default-constructed record is the record of a new player.
struct PlayerData {
  float currentXP = 0;
  bool recentlyLevelledUp = false;  // a level-up popup is owed on the next world map visit
  int levelsComplete = 0;
  std::optional<NextLevelSettings> nextLevelSettings;  // none until a run needs them

  // The number of the level after those complete; the count stops at its largest value rather
  // than wrapping round to a negative level.
  int NextLevel() const {
    return levelsComplete < std::numeric_limits<int>::max() ? levelsComplete + 1 : levelsComplete;
  }

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

void to_json(nlohmann::json& json, const PlayerData& data);
void from_json(const nlohmann::json& json, PlayerData& data);

}  // namespace game
