#pragma once

#include <vector>

#include "core/difficulty.h"
#include "core/singleton.h"

namespace game {

struct DifficultySetting;

// The run scene's presets per difficulty and the price of continuing a lost run. The price starts
// at the designer value with every load of the scene and is never saved.
class Settings : public Singleton<Settings> {
 public:
  // Designer-set.
  std::vector<const DifficultySetting*> difficultySettings;
  int coinsToRestart = 500;

  // The first preset for the difficulty; engine::InvalidOperationError when there is none.
  const DifficultySetting& GetDifficultySetting(Difficulty difficulty) const;
  int GetCoinsToRestart() const { return coinsToRestart; }
  // After a continue paid with coins.
  void DoubleCoinsToRestart() { coinsToRestart *= 2; }
};

}  // namespace game
