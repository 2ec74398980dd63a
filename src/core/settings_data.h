#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// The player's audio settings, the only user settings there are.
struct SettingsData {
  float sfxVolume = 1;
  float musicVolume = 1;

  friend bool operator==(const SettingsData&, const SettingsData&) = default;
};

void to_json(nlohmann::json& json, const SettingsData& data);
void from_json(const nlohmann::json& json, SettingsData& data);

}  // namespace game
