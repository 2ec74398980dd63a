#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"
#include "goals/game_data.h"
#include "goals/reward_amount.h"

namespace game {

class RewardBox;

// Shows a finished run's coins, score, distance and completed goals on an end screen, with what
// the run paid and why it ended when those are given.
class GameDataUI : public engine::Component {
 public:
  // Designer-set; the formats hold one placeholder "{0}".
  std::string coinTextFormat = "{0}";
  std::string scoreTextFormat = "{0}";
  std::string distanceTextFormat = "{0}";
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> distanceText;                   // optional; the whole metres run
  const engine::EntityTemplate* rewardBoxPrefab = nullptr;  // carries a RewardBox
  engine::Ref<engine::Entity> rewardBoxParent;
  const engine::EntityTemplate* rewardRowPrefab = nullptr;  // optional; carries a RewardAmountUI
  engine::Ref<engine::Entity> rewardRowParent;
  engine::Ref<engine::Text> noticeText;  // optional; shown only while it has something to say

  std::vector<engine::Ref<RewardBox>> rewardBoxes;  // never filled
  GameData data;

  void SetData(const GameData& newData);
  void UpdateUI();
  // One row per reward paid, each with its picture, amount and caption.
  void ShowRewards(const std::vector<RewardAmount>& rewards);
  // An empty notice hides the label.
  void SetNotice(const std::string& notice);
};

}  // namespace game
