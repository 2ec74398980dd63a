#pragma once

#include <string>

#include "engine/object.h"
#include "engine/text.h"
#include "progression/item.h"
#include "ui/custom_popup.h"
#include "ui/reward_box.h"

namespace game {

// The popup that shows a granted item (a level-up's, a world reward box's) and offers a rewarded
// ad for the same grant once more.
class LevelupPopup : public CustomPopup {
 public:
  std::string title;
  Item* reward = nullptr;
  int amount = 0;
  engine::Ref<RewardBox> rewardBox;  // designer-set
  engine::Ref<engine::Text> text;    // designer-set

  void Init(const std::string& newTitle, Item* newReward, int newAmount);
  void UpdateUI();
  // Bound to the advert button. A watched ad grants the amount again and leaves the popup open;
  // a skipped or failed one closes it.
  void WatchAd();
};

}  // namespace game
