/*
 * Walks the designer's list in order, so position decides between presets of equal difficulty, and
 * returns the listed asset itself, not a copy; an empty list throws as well.
 */
#include "track/settings.h"

#include <string>

#include "engine/errors.h"
#include "track/difficulty_setting.h"

namespace game {

const DifficultySetting& Settings::GetDifficultySetting(Difficulty difficulty) const {
  for (const DifficultySetting* setting : difficultySettings) {
    if (setting->difficulty == difficulty) return *setting;
  }
  throw engine::InvalidOperationError("No difficulty setting for difficulty " +
                                      std::to_string(static_cast<int>(difficulty)));
}

}  // namespace game
