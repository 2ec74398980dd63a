#pragma once

#include <string_view>

#include "core/settings_data.h"
#include "engine/event.h"

namespace game {

// The audio settings in the file "settings"; every save is announced to the audio players.
class SettingSaveData {
 public:
  static constexpr std::string_view DATA_FILE = "settings";
  static constexpr std::string_view SETTINGS_KEY = "settings";

  // Stores (and announces) default settings when there are none or they cannot be read.
  static SettingsData GetSettings();
  // Raises OnSettingsUpdated on every call, also when nothing changed.
  static void SetSettings(const SettingsData& data);

  static inline engine::StaticEvent<const SettingsData&> OnSettingsUpdated;
};

}  // namespace game
