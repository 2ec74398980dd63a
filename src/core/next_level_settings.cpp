/*
 * Converts next-level settings to and from JSON, storing requirements as asset ids and looking
 * them up again in DataAssetRegistry, so the assets must be registered before reading.
 */
#include "core/next_level_settings.h"

#include <nlohmann/json.hpp>

#include "core/data_asset_registry.h"
#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const NextLevelSettings& settings) {
  nlohmann::json ids = nlohmann::json::array();
  for (const Requirement* requirement : settings.requirements) {
    ids.push_back(requirement ? nlohmann::json(requirement->id) : nlohmann::json(nullptr));
  }
  // Enums are stored as numbers, so reordering their values changes what stored settings mean.
  json = {{"style", static_cast<int>(settings.style)},
          {"difficulty", static_cast<int>(settings.difficulty)},
          {"requirements", std::move(ids)}};
}

void from_json(const nlohmann::json& json, NextLevelSettings& settings) {
  RecordFields::RequireObject(json, "NextLevelSettings");
  // Starts from defaults, so nothing of the old settings survives, and absent requirements leave
  // an empty list.
  settings = NextLevelSettings{};
  RecordFields::ReadEnum(json, "style", settings.style, STYLE_COUNT);
  RecordFields::ReadEnum(json, "difficulty", settings.difficulty, DIFFICULTY_COUNT);
  auto ids = json.find("requirements");
  if (ids == json.end()) return;
  if (!ids->is_array()) {
    throw RecordError(std::string("requirements must be an array, not ") + ids->type_name());
  }
  for (const nlohmann::json& id : *ids) {
    if (id.is_null()) {
      settings.requirements.push_back(nullptr);
    } else {
      // An unknown id gives null but keeps its place in the list.
      settings.requirements.push_back(DataAssetRegistry::Find<Requirement>(id.get<std::string>()));
    }
  }
}

}  // namespace game
