#include "progression/xp_manager.h"

#include <algorithm>
#include <cmath>

#include "core/record_fields.h"
#include "core/world_save_data.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "progression/item_manager.h"
#include "progression/levelup_popup.h"
#include "ui/ui_manager.h"
#include "ui/world_map_scene.h"

namespace game {
namespace {

// The shortest decimal text that reads back as the same float: 10000, 2.5, 0.1.
std::string DecimalText(float value) {
  return engine::ShortestText(value);
}

std::string FormatLevel(std::string format, int level) {
  constexpr std::string_view placeholder = "{0}";
  const std::string number = std::to_string(level);
  for (size_t at = format.find(placeholder); at != std::string::npos;
       at = format.find(placeholder, at + number.size())) {
    format.replace(at, placeholder.size(), number);
  }
  return format;
}

}  // namespace

void XPManager::OnCreate() {
  Singleton::OnCreate();
  // A second manager's entity is on its way out at the end of the frame.
  if (Instance() != this) return;
  Load();
  GetEntity().KeepAcrossSceneLoads();
  GetRuntime().Scenes().activeSceneChanged.Subscribe(this,
                                                     &XPManager::SceneManager_OnActiveSceneChanged);
}

void XPManager::OnEnable() {
  OnLevelup.Subscribe(this, &XPManager::XPManager_OnLevelup);
}

void XPManager::OnDisable() {
  OnLevelup.Unsubscribe(this, &XPManager::XPManager_OnLevelup);
}

void XPManager::OnFirstFrame() {
  CheckLevelup();
}

float XPManager::XPNeededForLevel(int level) const {
  if (level < 0) return 0;
  float term = baseXP;
  float total = 0 + term;
  for (int i = 0; i < level; ++i) {
    term *= increase;
    total += term;
  }
  return total;
}

int XPManager::GetLevel(float xp) const {
  // The same running sum as XPNeededForLevel, so each threshold is bit for bit the same, walked
  // once instead of summed again for every level tried.
  float term = baseXP;
  float threshold = 0 + term;
  for (int level = 0;; ++level) {
    if (xp < threshold) return level;
    term *= increase;
    const float next = threshold + term;
    // A curve that stops rising (an increase below 1, an overflow to infinity, a NaN total) has
    // no level above this one; without this the search would never end.
    if (!(next > threshold)) return level;
    threshold = next;
  }
}

int XPManager::GetLevel() {
  if (currentXP == 0) Load();
  return GetLevel(currentXP);
}

float XPManager::XPForNextLevel() const {
  return XPNeededForLevel(GetLevel(currentXP)) - currentXP;
}

float XPManager::XPForNextLevelInPercentage() {
  const int level = GetLevel();
  const float lower = XPNeededForLevel(level - 1);
  const float upper = XPNeededForLevel(GetLevel());
  return (currentXP - lower) / (upper - lower) * 100;
}

void XPManager::AddXP(float xp) {
  const int oldLevel = GetLevel(currentXP);
  engine::Log::Debug("XP added: " + DecimalText(xp));
  // The total stays finite: a record holding infinity could not be stored as a number, and would
  // come back unreadable and reset. A gain that is not a number is no gain.
  const float total = currentXP + xp;
  if (!std::isnan(total)) currentXP = RecordFields::Finite(total);
  OnXPUpdated.Raise(currentXP, XPForNextLevel());
  Save();
  const int newLevel = GetLevel(currentXP);
  if (newLevel <= oldLevel) return;
  OnLevelup.Raise(newLevel, currentXP, XPNeededForLevel(newLevel), XPNeededForLevel(newLevel + 1));
}

void XPManager::XPManager_OnLevelup(int, float, float, float) {
  recentlyLevelledUp = true;
  Save();
  if (!levelupReward) {
    throw engine::InvalidOperationError("XPManager has no level-up reward item");
  }
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory) throw engine::InvalidOperationError("No inventory for the level-up reward");
  inventory->AddAmount(*levelupReward, 1);
}

void XPManager::CheckLevelup() {
  if (!IsWorldMapScene(GetRuntime().Scenes().GetActiveScene().Name())) return;
  if (WorldSaveData::GetPlayerData().recentlyLevelledUp) ShowLevelup();
}

void XPManager::ShowLevelup() {
  // The flag is cleared only once the popup is really up: a refused open (another popup, the
  // shop) leaves the level-up owed for a later visit instead of losing it.
  UIManager* popups = UIManager::Instance();
  engine::Entity* popup = popups ? popups->OpenPopup(levelupPopupPrefab, false) : nullptr;
  if (!popup) return;
  recentlyLevelledUp = false;
  Save();
  LevelupPopup* levelup = popup->GetComponent<LevelupPopup>();
  if (!levelup) throw engine::InvalidOperationError("The level-up popup has no LevelupPopup");
  levelup->Init(FormatLevel(levelupFormat, GetLevel()), levelupReward, 1);
}

void XPManager::Save() {
  PlayerData record = WorldSaveData::GetPlayerData();
  record.currentXP = std::max(record.currentXP, currentXP);
  record.recentlyLevelledUp = recentlyLevelledUp;
  WorldSaveData::SetPlayerData(record);
}

void XPManager::Load() {
  const PlayerData record = WorldSaveData::GetPlayerData();
  currentXP = record.currentXP;
  // The owed popup is read back too: Save writes the flag whole, so a flag left false after a
  // restart would clear the stored one on the next XP gained and lose the popup.
  recentlyLevelledUp = record.recentlyLevelledUp;
}

void XPManager::SceneManager_OnActiveSceneChanged(const engine::SceneInfo&,
                                                  const engine::SceneInfo&) {
  Load();
  CheckLevelup();
}

}  // namespace game
