#include "ui/game_data_ui.h"

#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "ui/reward_box.h"

namespace game {

void GameDataUI::SetData(const GameData& newData) {
  data = newData;
  UpdateUI();
}

void GameDataUI::UpdateUI() {
  if (engine::Text* label = coinText.Get()) {
    label->text = fmt::format(fmt::runtime(coinTextFormat), data.Coins);
  }
  if (engine::Text* label = scoreText.Get()) {
    label->text = fmt::format(fmt::runtime(scoreTextFormat), data.Score);
  }
  for (const Requirement* goal : data.CompletedRequirements) {
    if (!goal) continue;
    if (!rewardBoxPrefab) throw engine::InvalidOperationError("No reward box template");
    engine::Entity& row = GetRuntime().Instantiate(*rewardBoxPrefab, rewardBoxParent.Get());
    if (auto* box = row.GetComponentInChildren<RewardBox>(true)) box->Init(*goal);
  }
}

}  // namespace game
