#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/content_event.h"
#include "engine/entity_template.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/text.h"
#include "goals/continue_type.h"
#include "goals/reward_amount.h"
#include "ui/custom_popup.h"

namespace game {

class Requirement;

// The popup of a lost run: the goals not met and the rewards about to be lost, a five-second
// countdown, and a continue for coins or for a rewarded ad. Left alone, the run ends and the
// player leaves the level.
class GameLostPopup : public CustomPopup {
 public:
  static constexpr int SECONDS_BEFORE_CLOSE = 5;
  // Where a skipped continue ad sends the player.
  static constexpr int HOME_SCENE = 1;

  static inline engine::StaticEvent<ContinueType> OnContinue;
  // The run is over without a continue: the countdown ran out, the player declined, or the
  // continue ad was not watched (true). With no listener the player leaves the level at once.
  engine::ContentEvent<bool> OnRunOver;

  // Designer-set. The coin button's text is a format with "{0}" for the price.
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Button> coinsButton;
  engine::Ref<engine::Text> coinsButtonText;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Entity> requirementParent;
  engine::Ref<engine::Entity> lostItemsParent;
  const engine::EntityTemplate* requirementPrefab = nullptr;  // carries a RequirementUI
  const engine::EntityTemplate* lostItemPrefab = nullptr;     // carries a RewardAmountUI

  int coinsToPay = 500;

  void Init(const std::vector<Requirement*>& requirements, const std::vector<RewardAmount>& lost,
            bool canWatchAd);
  void SetCost(int cost);
  // Refused with an alert when the coins do not cover the price; the countdown goes on.
  void ContinueByCoins();
  void ContinueByAd();
  // The player gives the continues up; the run ends as when the countdown runs out.
  void Decline();
  void ResumeGame();
  void StopTimer();
  bool IsCountingDown() const { return co_StartTimer.IsRunning(); }

 private:
  engine::Task CO_StartTimer();
  void EndRun(bool adNotWatched);

  engine::TaskHandle co_StartTimer;
};

}  // namespace game
