#include "progression/upgrade_path.h"

#include "core/save_data.h"
#include "platform/save_group.h"
#include "progression/item_manager.h"
#include "progression/upgrade_manager.h"

namespace game {

void UpgradePath::Init(UpgradeManager& owner) {
  upgradeManager = &owner;
  if (!payWith && ItemManager::Instance()) payWith = ItemManager::Instance()->coin;
}

void UpgradePath::Reset() {
  for (PowerUpgrade& upgrade : upgrades) upgrade.unlocked = false;
}

PowerUpgrade* UpgradePath::GetNextUpgrade() {
  for (PowerUpgrade& upgrade : upgrades) {
    if (!upgrade.unlocked) return &upgrade;
  }
  return nullptr;
}

bool UpgradePath::CanUpgrade() {
  const PowerUpgrade* next = GetNextUpgrade();
  return next && CanAfford(*next);
}

bool UpgradePath::Upgrade(PowerUpgrade& upgrade) {
  // Paying for a step that is then lost at the next load would be worse than refusing it.
  if (!upgradeManager) return false;
  if (!CanUpgrade()) return false;
  if (&upgrade != GetNextUpgrade()) return false;
  // The price and the step bought land in the save together.
  platform::SaveGroup group(SaveData::Store());
  ItemManager::Instance()->Spend(*payWith, upgrade.cost);
  upgrade.unlocked = true;
  upgradeManager->Save();
  group.Commit();
  return true;
}

void UpgradePath::Apply(const PathUpgradeData& pathData) {
  if (pathData.upgrades.empty()) return;
  // Steps added to the path after the save was written have not been bought.
  for (size_t i = 0; i < upgrades.size(); ++i) {
    upgrades[i].unlocked = i < pathData.upgrades.size() && pathData.upgrades[i].unlocked;
  }
}

bool UpgradePath::CanAfford(const PowerUpgrade& upgrade) const {
  ItemManager* inventory = ItemManager::Instance();
  return payWith && inventory && inventory->CanSpend(*payWith, upgrade.cost);
}

}  // namespace game
