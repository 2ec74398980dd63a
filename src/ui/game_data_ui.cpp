/*
 * Fills an end screen's labels from the stored GameData and instantiates one row per completed
 * goal and per reward. SetData stores the data and redraws; ShowRewards and SetNotice work from
 * their arguments alone. Labels are overwritten but rows are added, so a second SetData or
 * UpdateUI lists the goals again.
 */
#include "ui/game_data_ui.h"

#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "goals/reward_amount_ui.h"
#include "ui/reward_box.h"
#include "ui/reward_caption.h"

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
  if (engine::Text* label = distanceText.Get()) {
    // The cast drops the fraction: 152.9 shows as 152.
    label->text = fmt::format(fmt::runtime(distanceTextFormat), static_cast<int>(data.Distance));
  }
  for (const Requirement* goal : data.CompletedRequirements) {
    if (!goal) continue;
    // Checked inside the loop, so a run without completed goals needs no template.
    if (!rewardBoxPrefab) throw engine::InvalidOperationError("No reward box template");
    engine::Entity& row = GetRuntime().Instantiate(*rewardBoxPrefab, rewardBoxParent.Get());
    if (auto* box = row.GetComponentInChildren<RewardBox>(true)) box->Init(*goal);
  }
}

void GameDataUI::ShowRewards(const std::vector<RewardAmount>& rewards) {
  // Returning before the template check lets a screen that shows no rewards leave rewardRowPrefab
  // unset.
  if (rewards.empty()) return;
  if (!rewardRowPrefab) throw engine::InvalidOperationError("No reward row template");
  for (const RewardAmount& reward : rewards) {
    engine::Entity& row = GetRuntime().Instantiate(*rewardRowPrefab, rewardRowParent.Get());
    if (auto* display = row.GetComponentInChildren<RewardAmountUI>(true)) {
      display->Init(reward.amount, reward.sprite);
    }
    if (auto* caption = row.GetComponentInChildren<RewardCaption>(true)) caption->Init(reward);
  }
}

void GameDataUI::SetNotice(const std::string& notice) {
  engine::Text* label = noticeText.Get();
  if (!label) return;
  label->text = notice;
  label->GetEntity().SetActive(!notice.empty());
}

}  // namespace game
