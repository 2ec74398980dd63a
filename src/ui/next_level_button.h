#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// Shows the number of the level the player plays next on its button.
class NextLevelButton : public engine::Component {
 public:
  // Designer-set; its designed text holds "{0}" where the number goes.
  engine::Ref<engine::Text> buttonText;

  void OnCreate() override;
};

}  // namespace game
