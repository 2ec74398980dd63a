#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "goals/continue_type.h"
#include "goals/game_data.h"
#include "goals/reward_amount.h"

namespace game {

class CollectionManager;
struct CollectableCount;
class DistanceTracker;
class Item;
class Requirement;
class ScoreManager;

// Turns the end of a run into its consequences: a won run pays coins, the level reward and
// experience, counts the level and opens the won popup; a lost run opens the lost popup. Counts
// the ad continues of the run.
class LevelFinished : public engine::Component {
 public:
  int maxAds = 3;
  // Designer-set.
  std::string scoreSprite;
  const engine::EntityTemplate* gameLostPopup = nullptr;
  const engine::EntityTemplate* gameWonPopup = nullptr;
  const Item* levelCompleteReward = nullptr;
  int rewardAmount = 0;

  int watchedAds = 0;
  // Found in the level when created.
  engine::Ref<CollectionManager> collectionManager;
  engine::Ref<DistanceTracker> distanceTracker;
  // Every score counter of the level: the distance's and the pickups'.
  std::vector<engine::Ref<ScoreManager>> scoreManagers;

  bool CanWatchAd() const { return watchedAds < maxAds; }
  // The run record and reward rows of the run as it stands.
  GameData MakeGameData() const;
  std::vector<RewardAmount> MakeRewards(const GameData& data) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Goals given: won; none (or none in the list): lost.
  void RequirementController_OnRequirementsCompleted(const std::vector<Requirement*>* requirements);
  void GameLostPopup_OnContinue(ContinueType type);

 private:
  // Pays a won run; gives the number of levels now complete.
  int PayWin(const std::vector<Requirement*>& requirements, GameData& data);
  void ShowWon(int level, const std::vector<RewardAmount>& rewards);
  void Lose(const std::vector<RewardAmount>& rewards);
  const CollectableCount* CoinRow() const;
};

}  // namespace game
