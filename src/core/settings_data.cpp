/*
 * Converts the two volumes to and from JSON; they are made finite when written, but not limited to
 * 0..1 in either direction.
 */
#include "core/settings_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const SettingsData& data) {
  json = {{"sfxVolume", RecordFields::Finite(data.sfxVolume)},
          {"musicVolume", RecordFields::Finite(data.musicVolume)}};
}

void from_json(const nlohmann::json& json, SettingsData& data) {
  RecordFields::RequireObject(json, "SettingsData");
  // A missing volume thus reads as 1.
  data = SettingsData{};
  RecordFields::Read(json, "sfxVolume", data.sfxVolume);
  RecordFields::Read(json, "musicVolume", data.musicVolume);
}

}  // namespace game
