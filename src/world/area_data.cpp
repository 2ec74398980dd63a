/*
 * Converts an area's record to and from JSON, storing the state as its number.
 */
#include "world/area_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const AreaData& data) {
  json = {{"key", data.key},
          {"state", static_cast<int>(data.state)},
          {"unlockedInteractables", data.unlockedInteractables}};
}

void from_json(const nlohmann::json& json, AreaData& data) {
  RecordFields::RequireObject(json, "AreaData");
  // Starts from defaults, so nothing of the caller's earlier record, such as old unlocked keys,
  // carries over.
  data = AreaData{};
  RecordFields::Read(json, "key", data.key);
  RecordFields::ReadEnum(json, "state", data.state, AREA_STATE_COUNT);
  RecordFields::Read(json, "unlockedInteractables", data.unlockedInteractables);
}

}  // namespace game
