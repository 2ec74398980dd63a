/*
 * Turns an upgrade tree's save record into JSON and back, leaving each path to its own converters.
 */
#include "progression/manager_upgrade_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const ManagerUpgradeData& data) {
  json = {{"paths", data.paths}};
}

void from_json(const nlohmann::json& json, ManagerUpgradeData& data) {
  RecordFields::RequireObject(json, "ManagerUpgradeData");
  // Emptied first, so paths already in data cannot survive the read.
  data = ManagerUpgradeData{};
  RecordFields::Read(json, "paths", data.paths);
}

}  // namespace game
