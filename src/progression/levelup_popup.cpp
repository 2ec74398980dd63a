/*
 * Shows a level-up title with its reward and grants that reward through a rewarded advert. Init
 * must supply the reward before the advert's callback runs, as the callback throws without one.
 */
#include "progression/levelup_popup.h"

#include "engine/errors.h"
#include "monetisation/ad_player.h"
#include "progression/item_manager.h"

namespace game {

void LevelupPopup::Init(const std::string& newTitle, Item* newReward, int newAmount) {
  title = newTitle;
  reward = newReward;
  amount = newAmount;
  UpdateUI();
}

void LevelupPopup::UpdateUI() {
  RewardBox* box = rewardBox.Get();
  // Without a reward the box is left as it was, but the title is still set.
  if (box && reward) box->Init(*reward, amount);
  if (engine::Text* label = text.Get()) label->text = title;
}

void LevelupPopup::WatchAd() {
  AdPlayer* ads = AdPlayer::Instance();
  if (!ads) throw engine::InvalidOperationError("No ad player for the level-up popup's advert");
  ads->PlayRewarded(
      this,
      [this] {
        if (!reward) throw engine::InvalidOperationError("The level-up popup has no reward item");
        ItemManager* inventory = ItemManager::Instance();
        if (!inventory) throw engine::InvalidOperationError("No inventory for the advert's reward");
        // Reward and amount are read when this runs, so a later Init changes what is granted.
        inventory->AddAmount(reward->key, amount);
      },
      [this] { ClosePopup(); });
}

}  // namespace game
