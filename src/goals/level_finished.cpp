/*
 * Settles a run when the goals report its end. The handler first works out the run's figures and
 * the reward rows, then opens a save group and either pays the win and shows the won popup, or
 * shows the lost popup with the goals that were missed. The figures come from the coin tally,
 * distance tracker and score counters that OnCreate looked up, so it has to run before the first
 * report.
 */
#include "goals/level_finished.h"

#include <cmath>
#include <string>

#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "goals/requirement_controller.h"
#include "pickups/collectable_keys.h"
#include "pickups/collection_manager.h"
#include "platform/save_group.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "runner/distance_tracker.h"
#include "runner/score_manager.h"
#include "track/settings.h"
#include "ui/game_lost_popup.h"
#include "ui/game_won_popup.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
const std::vector<Requirement*>& RunGoals() {
  // The result is a reference, so the empty list returned without a controller has to outlive the
  // call.
  static const std::vector<Requirement*> none;
  const RequirementController* controller = RequirementController::Instance();
  return controller ? controller->GetRequirements() : none;
}

// The coin is checked along with the inventory, so callers can dereference it without a test of
// their own.
ItemManager& Inventory() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->coin) throw engine::InvalidOperationError("No inventory");
  return *inventory;
}

XPManager& Experience() {
  XPManager* experience = XPManager::Instance();
  if (!experience) throw engine::InvalidOperationError("No experience service");
  return *experience;
}

UIManager& Popups() {
  UIManager* manager = UIManager::Instance();
  if (!manager) throw engine::InvalidOperationError("No popup manager");
  return *manager;
}
}  // namespace

void LevelFinished::OnCreate() {
  engine::Runtime& runtime = GetRuntime();
  collectionManager = runtime.FindComponent<CollectionManager>();
  distanceTracker = runtime.FindComponent<DistanceTracker>();
  scoreManagers.clear();
  for (ScoreManager* counter : runtime.FindComponents<ScoreManager>()) {
    scoreManagers.emplace_back(counter);
  }
}

void LevelFinished::OnEnable() {
  RequirementController::OnRequirementsCompleted.Subscribe(
      this, &LevelFinished::RequirementController_OnRequirementsCompleted);
  GameLostPopup::OnContinue.Subscribe(this, &LevelFinished::GameLostPopup_OnContinue);
}

void LevelFinished::OnDisable() {
  RequirementController::OnRequirementsCompleted.Unsubscribe(
      this, &LevelFinished::RequirementController_OnRequirementsCompleted);
  GameLostPopup::OnContinue.Unsubscribe(this, &LevelFinished::GameLostPopup_OnContinue);
}

// Null both when there is no tally and when the tally has no coin row; callers take either as no
// coins collected.
const CollectableCount* LevelFinished::CoinRow() const {
  const CollectionManager* tally = collectionManager.Get();
  if (!tally) return nullptr;
  for (const CollectableCount& row : tally->GetCollectableCounts()) {
    if (row.CollectableKey == CollectableKeys::COIN) return &row;
  }
  return nullptr;
}

GameData LevelFinished::MakeGameData() const {
  GameData data;
  const CollectableCount* coins = CoinRow();
  data.Coins = coins ? coins->Amount : 0;
  if (const DistanceTracker* tracker = distanceTracker.Get())
    data.Distance = tracker->GetDistance();
  // The score the player saw: distance and pickups together.
  data.Score = static_cast<int>(ScoreManager::Total(scoreManagers));
  return data;
}

// Builds the rows the popups show and pays nothing. Goal rewards are summed before rounding, so a
// score of 100 with two goals worth 20.25 each gives 100 + 40 = 140.
std::vector<RewardAmount> LevelFinished::MakeRewards(const GameData& data) const {
  float goalScores = 0;
  for (const Requirement* goal : RunGoals()) {
    if (goal && goal->IsComplete()) goalScores += goal->GetScoreReward();
  }
  // nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
  const int scoreReward = data.Score + static_cast<int>(std::nearbyint(goalScores));
  const Item& coin = *Inventory().coin;
  // Thrown before the save group opens, so nothing has been paid yet. PayWin relies on this check
  // when it dereferences the item.
  if (!levelCompleteReward) throw engine::InvalidOperationError("No level reward item");
  // The score row has no key, as the score is not an inventory item.
  return {{std::nullopt, scoreSprite, scoreReward},
          {coin.GetKey(), coin.GetIcon(), data.Coins},
          {levelCompleteReward->GetKey(), levelCompleteReward->GetIcon(), rewardAmount}};
}

void LevelFinished::RequirementController_OnRequirementsCompleted(
    const std::vector<Requirement*>* requirements) {
  GameData data = MakeGameData();
  const std::vector<RewardAmount> rewards = MakeRewards(data);
  // Everything the end of a run pays lands in the save together: a run cut off halfway through
  // its payment must not come back counted but unpaid, or paid and still to be won.
  platform::SaveGroup group(SaveData::Store());
  // A null or empty list of goals means the run was lost.
  if (requirements && !requirements->empty()) {
    const int level = PayWin(*requirements, data);
    // Committed before the popup opens, so trouble in showing it cannot undo the payment.
    group.Commit();
    ShowWon(level, rewards);
  } else {
    Lose(rewards);
    group.Commit();
  }
}

// Pays the coins, the experience and the level reward, and returns the new count of completed
// levels. Experience is added goal by goal and then for the run's score, so it is not rounded the
// way the displayed score row is. The caller must hold the save group open around it.
int LevelFinished::PayWin(const std::vector<Requirement*>& requirements, GameData& data) {
  ItemManager& inventory = Inventory();
  XPManager& experience = Experience();
  if (const CollectableCount* coins = CoinRow())
    inventory.AddAmount(*inventory.coin, coins->Amount);
  for (Requirement* goal : requirements) {
    if (!goal || !goal->IsComplete()) continue;
    data.CompletedRequirements.push_back(goal);
    experience.AddXP(goal->GetScoreReward());
  }
  // This is a copy; its changes count only once SetPlayerData hands it back.
  PlayerData player = WorldSaveData::GetPlayerData();
  player.levelsComplete = player.NextLevel();
  player.nextLevelSettings.reset();
  WorldSaveData::SetPlayerData(player);

  engine::Log::Debug(levelCompleteReward->GetKey());
  engine::Log::Debug(std::to_string(rewardAmount));
  experience.AddXP(static_cast<float>(data.Score));
  inventory.AddAmount(*levelCompleteReward, rewardAmount);
  return player.levelsComplete;
}

void LevelFinished::ShowWon(int level, const std::vector<RewardAmount>& rewards) {
  engine::Entity* opened = Popups().OpenPopup(gameWonPopup, false);
  auto* popup = opened ? opened->GetComponent<GameWonPopup>() : nullptr;
  if (!popup) {
    engine::Log::Warning("The won popup could not open; the run is paid all the same");
    return;
  }
  popup->Init(level, rewards);
}

void LevelFinished::Lose(const std::vector<RewardAmount>& rewards) {
  engine::Entity* opened = Popups().OpenPopup(gameLostPopup, false);
  auto* popup = opened ? opened->GetComponent<GameLostPopup>() : nullptr;
  if (!popup) {
    engine::Log::Warning("The lost popup could not open");
    return;
  }
  std::vector<Requirement*> failed;
  // The goals come from the controller because on this path the event's own list is null or empty.
  for (Requirement* goal : RunGoals()) {
    if (goal && !goal->IsSuccess()) failed.push_back(goal);
  }
  popup->Init(failed, rewards, CanWatchAd());
  const Settings* settings = Settings::Instance();
  if (!settings) throw engine::InvalidOperationError("No run settings for the continue price");
  popup->SetCost(settings->GetCoinsToRestart());
}

void LevelFinished::GameLostPopup_OnContinue(ContinueType type) {
  // Coin continues leave this count alone.
  if (type == ContinueType::AD) ++watchedAds;
}

}  // namespace game
