#pragma once

#include <string>

#include "engine/component.h"

namespace game {

// Tells the player, once the first screen is up, that their saved progress could not be read and
// was kept aside: the store reports it at start-up, before any notification can show.
class SaveRecoveryAlert : public engine::Component {
 public:
  // Designer-set by the scene: what the save store reported.
  std::string message;

  void OnFirstFrame() override;
};

}  // namespace game
