#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"
#include "goals/reward_amount.h"
#include "ui/custom_popup.h"

namespace game {

class RewardAmountUI;

// The popup of a won run: the level number and the reward rows, and a rewarded ad that doubles
// the rewards once.
class GameWonPopup : public CustomPopup {
 public:
  // Designer-set.
  engine::Ref<engine::Text> levelText;
  const engine::EntityTemplate* rewardPrefab = nullptr;  // carries a RewardAmountUI
  engine::Ref<engine::Entity> rewardTransform;
  engine::Ref<engine::Button> doubleRewardsButton;  // the control bound to DoubleRewards

  std::vector<engine::Ref<RewardAmountUI>> rewardAmountUIs;
  std::vector<RewardAmount> rewards;

  void Init(int level, const std::vector<RewardAmount>& newRewards);
  // The run already paid each reward once; a watched ad pays them once more, and only once.
  void DoubleRewards();
  bool HasDoubled() const { return doubled; }

 private:
  void PayDoubledRewards();

  bool doubled = false;
};

}  // namespace game
