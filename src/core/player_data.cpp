/*
 * Converts the player's progress to and from JSON, leaving the range, null and missing-field rules
 * to RecordFields.
 */
#include "core/player_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const PlayerData& data) {
  json = {{"currentXP", RecordFields::Finite(data.currentXP)},
          {"recentlyLevelledUp", data.recentlyLevelledUp},
          {"levelsComplete", data.levelsComplete},
          {"nextLevelSettings", RecordFields::Write(data.nextLevelSettings)}};
}

void from_json(const nlohmann::json& json, PlayerData& data) {
  RecordFields::RequireObject(json, "PlayerData");
  // Starting from a new player's record means a field missing from the JSON gets its default, not
  // whatever the caller's object held before.
  data = PlayerData{};
  RecordFields::Read(json, "currentXP", data.currentXP);
  RecordFields::Read(json, "recentlyLevelledUp", data.recentlyLevelledUp);
  RecordFields::Read(json, "levelsComplete", data.levelsComplete);
  RecordFields::Read(json, "nextLevelSettings", data.nextLevelSettings);
}

}  // namespace game
