#pragma once

#include "engine/object.h"
#include "engine/text.h"
#include "goals/continue_level.h"
#include "ui/game_data_ui.h"

namespace game {

// The continue buttons of an end screen: the coin button offers the next paid continue only when
// one is left and the coins cover it.
class AdButtons : public GameDataUI {
 public:
  // Designer-set.
  engine::Ref<engine::Entity> coinButton;  // carries a button
  engine::Ref<engine::Text> coinButtonText;
  engine::Ref<engine::Entity> adButton;  // not used by code
  engine::Ref<ContinueLevel> continueLevel;

  void OnEnable() override;
};

}  // namespace game
