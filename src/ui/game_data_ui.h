#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"
#include "goals/game_data.h"

namespace game {

class RewardBox;

// Shows a finished run's coins, score and completed goals on an end screen.
class GameDataUI : public engine::Component {
 public:
  // Designer-set; the formats hold one placeholder "{0}".
  std::string coinTextFormat = "{0}";
  std::string scoreTextFormat = "{0}";
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> scoreText;
  const engine::EntityTemplate* rewardBoxPrefab = nullptr;  // carries a RewardBox
  engine::Ref<engine::Entity> rewardBoxParent;

  std::vector<engine::Ref<RewardBox>> rewardBoxes;  // never filled
  GameData data;

  void SetData(const GameData& newData);
  void UpdateUI();
};

}  // namespace game
