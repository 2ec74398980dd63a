/*
 * Converts a path's saved name and steps to and from JSON, the steps through PowerUpgrade's own
 * converters.
 */
#include "progression/path_upgrade_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const PathUpgradeData& data) {
  json = {{"name", data.name}, {"upgrades", data.upgrades}};
}

void from_json(const nlohmann::json& json, PathUpgradeData& data) {
  RecordFields::RequireObject(json, "PathUpgradeData");
  // Old contents are dropped, so steps from an earlier read cannot mix in.
  data = PathUpgradeData{};
  RecordFields::Read(json, "name", data.name);
  RecordFields::Read(json, "upgrades", data.upgrades);
}

}  // namespace game
