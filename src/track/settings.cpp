#include "track/settings.h"

#include <string>

#include "track/difficulty_setting.h"
#include "track/invalid_operation_error.h"

namespace game {

const DifficultySetting& Settings::GetDifficultySetting(Difficulty difficulty) const {
  for (const DifficultySetting* setting : difficultySettings) {
    if (setting->difficulty == difficulty) return *setting;
  }
  throw InvalidOperationError("No difficulty setting for difficulty " +
                              std::to_string(static_cast<int>(difficulty)));
}

}  // namespace game
