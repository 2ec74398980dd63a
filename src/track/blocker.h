#pragma once

#include <string>

#include "engine/component.h"

namespace game {

struct BlockerInfo;

// Sits on an obstacle model: its icon and its shatter sound.
class Blocker : public engine::Component {
 public:
  // Designer-set; the same record as the style's ObstacleChance for this model.
  const BlockerInfo* info = nullptr;

  // Empty when no info is set.
  const std::string& GetIcon() const;
  // Plays onDestroy through the sound manager, when there is one.
  void PlayDestroy() const;
};

}  // namespace game
