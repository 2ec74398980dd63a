/*
 * Reads and writes the audio settings through SaveData. Each save is stored before it is
 * announced, so a listener that reads the settings back gets the new ones.
 */
#include "core/setting_save_data.h"

#include "core/save_data.h"

namespace game {

SettingsData SettingSaveData::GetSettings() {
  if (std::optional<SettingsData> data = SaveData::Get<SettingsData>(SETTINGS_KEY, DATA_FILE)) {
    return *data;
  }
  SettingsData fresh;
  SetSettings(fresh);
  return fresh;
}

void SettingSaveData::SetSettings(const SettingsData& data) {
  SaveData::Set(SETTINGS_KEY, data, DATA_FILE);
  OnSettingsUpdated.Raise(data);
}

}  // namespace game
