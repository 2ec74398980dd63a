/*
 * Converts all four fields of a step to and from JSON, though applying a saved path takes just the
 * bought flag.
 */
#include "progression/power_upgrade.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const PowerUpgrade& upgrade) {
  // JSON has no infinity or NaN, so value goes through Finite before it is stored.
  json = {{"index", upgrade.index},
          {"cost", upgrade.cost},
          {"value", RecordFields::Finite(upgrade.value)},
          {"unlocked", upgrade.unlocked}};
}

void from_json(const nlohmann::json& json, PowerUpgrade& upgrade) {
  RecordFields::RequireObject(json, "PowerUpgrade");
  upgrade = PowerUpgrade{};
  RecordFields::Read(json, "index", upgrade.index);
  RecordFields::Read(json, "cost", upgrade.cost);
  RecordFields::Read(json, "value", upgrade.value);
  RecordFields::Read(json, "unlocked", upgrade.unlocked);
}

}  // namespace game
