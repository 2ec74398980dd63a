/*
 * Lists a won run's rewards and, after a rewarded ad, pays them a second time. Init stores the
 * rewards beside their row displays, which lets PayDoubledRewards rewrite the same rows by index.
 * DoubleRewards only asks for the ad; the payment and the doubled flag wait for its callback.
 */
#include "ui/game_won_popup.h"

#include <string>

#include "core/save_data.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/reward_amount_ui.h"
#include "monetisation/ad_player.h"
#include "platform/save_group.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "ui/reward_caption.h"

namespace game {

void GameWonPopup::Init(int level, const std::vector<RewardAmount>& newRewards) {
  if (engine::Text* label = levelText.Get()) label->text = std::to_string(level);
  rewards = newRewards;
  // Checked before the loop, so the template is required even when there are no rewards.
  if (!rewardPrefab) throw engine::InvalidOperationError("No reward row template");
  for (const RewardAmount& reward : rewards) {
    engine::Entity& row = GetRuntime().Instantiate(*rewardPrefab, rewardTransform.Get());
    auto* display = row.GetComponentInChildren<RewardAmountUI>(true);
    if (!display) throw engine::InvalidOperationError("The reward row carries no RewardAmountUI");
    display->Init(reward.amount, reward.sprite);
    if (auto* caption = row.GetComponentInChildren<RewardCaption>(true)) caption->Init(reward);
    // One entry per reward in the same order, so rewardAmountUIs[i] shows rewards[i].
    rewardAmountUIs.emplace_back(display);
  }
}

void GameWonPopup::DoubleRewards() {
  if (doubled) return;
  AdPlayer* ads = AdPlayer::Instance();
  if (!ads) throw engine::InvalidOperationError("No ad player");
  // The doubled flag stays false until the callback runs, so the player can ask again if it does
  // not.
  ads->PlayRewarded(this, [this] { PayDoubledRewards(); });
}

void GameWonPopup::PayDoubledRewards() {
  // Two ads asked for before either ended would otherwise both pay.
  if (doubled) return;
  // Set before anything is paid, so a throw further down cannot open the way to a second payment.
  doubled = true;
  if (engine::Button* button = doubleRewardsButton.Get()) button->interactable = false;
  // The doubled rewards are paid as one, like the run's own payment.
  platform::SaveGroup group(SaveData::Store());
  for (size_t i = 0; i < rewards.size(); ++i) {
    const RewardAmount& reward = rewards[i];
    if (i < rewardAmountUIs.size()) {
      // The row shows the total while only the second share is paid below: a reward of 50 reads
      // 100, and 50 is added to what the run already paid.
      if (RewardAmountUI* row = rewardAmountUIs[i].Get())
        row->Init(reward.amount * 2, reward.sprite);
    }
    // A reward without a name is paid as experience; a named one goes to the inventory under that
    // name.
    if (!reward.name) {
      XPManager* experience = XPManager::Instance();
      if (!experience) throw engine::InvalidOperationError("No experience service");
      experience->AddXP(static_cast<float>(reward.amount));
    } else {
      ItemManager* inventory = ItemManager::Instance();
      if (!inventory) throw engine::InvalidOperationError("No inventory");
      inventory->AddAmount(*reward.name, reward.amount);
    }
  }
  group.Commit();
}

}  // namespace game
