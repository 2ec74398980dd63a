#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/entity_template.h"
#include "engine/event.h"
#include "engine/scene_manager.h"
#include "progression/item.h"

namespace game {

// The player's experience: the total ever gained, the level it makes on a geometric curve and the
// level-up's reward and popup. Persisted in the player record; lives across scene loads.
class XPManager : public Singleton<XPManager> {
 public:
  // Designer-set.
  float increase = 1.1f;
  float baseXP = 10000.0f;
  Item* levelupReward = nullptr;
  std::string levelupFormat = "{0}";
  const engine::EntityTemplate* levelupPopupPrefab = nullptr;

  float currentXP = 0;
  bool recentlyLevelledUp = false;

  // New total, XP still missing to the next level.
  static inline engine::StaticEvent<float, float> OnXPUpdated;
  // New level, new total, XPNeededForLevel(level), XPNeededForLevel(level + 1). Once per AddXP
  // that raises the level, however many levels it crossed.
  static inline engine::StaticEvent<int, float, float, float> OnLevelup;

  // Cumulative XP at which the level is left: baseXP * (1 + increase + ... + increase^level),
  // summed term by term in single precision; 0 below level 0.
  float XPNeededForLevel(int level) const;
  // The smallest level whose threshold lies above xp; levels start at 0.
  int GetLevel(float xp) const;
  // The level of currentXP, reloaded from the player record first while it is exactly 0.
  int GetLevel();
  float GetXP() const { return currentXP; }
  float XPForNextLevel() const;
  // Progress through the current level, 0 to 100.
  float XPForNextLevelInPercentage();
  void AddXP(float xp);
  // Opens the owed level-up popup when the active scene is the world map.
  void CheckLevelup();
  void ShowLevelup();
  // Stored XP never goes down: the record keeps the larger of its own and currentXP.
  void Save();
  void Load();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void XPManager_OnLevelup(int level, float xp, float levelXP, float nextLevelXP);
  void SceneManager_OnActiveSceneChanged(const engine::SceneInfo& previous,
                                         const engine::SceneInfo& next);
};

}  // namespace game
