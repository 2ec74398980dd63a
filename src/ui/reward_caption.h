#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/text.h"
#include "goals/reward_amount.h"

namespace game {

// Names what a reward row pays, so a row is more than a bare number: the item's name, or the
// score's caption for the row without an item.
class RewardCaption : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> captionText;
  std::string scoreCaption = "Score";

  void Init(const RewardAmount& reward);
};

}  // namespace game
