/*
 * Converts an interactable's saved record to and from JSON, with the state written as its number.
 */
#include "world/interactable_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const InteractableData& data) {
  json = {{"state", static_cast<int>(data.state)}, {"cost", data.cost}};
}

void from_json(const nlohmann::json& json, InteractableData& data) {
  RecordFields::RequireObject(json, "InteractableData");
  // Fields are read over a fresh record, so nothing the object held before survives.
  data = InteractableData{};
  RecordFields::ReadEnum(json, "state", data.state, INTERACTABLE_STATE_COUNT);
  RecordFields::Read(json, "cost", data.cost);
}

}  // namespace game
