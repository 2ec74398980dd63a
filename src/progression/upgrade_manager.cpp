/*
 * Keeps the bought flags of an upgrade tree in step with the save store. Save writes a record of
 * every path, and Load reads it back and lets each path apply the entry bearing its name. When no
 * usable record is found, Load falls back to Reset, which locks every step and saves that state.
 */
#include "progression/upgrade_manager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "engine/log.h"
#include "progression/manager_upgrade_data.h"

namespace game {

std::vector<PowerUpgrade> UpgradeManager::GetUpgrades(bool /*unlocked*/) const {
  std::vector<PowerUpgrade> bought;
  for (const UpgradePath& path : paths) {
    for (const PowerUpgrade& upgrade : path.upgrades) {
      if (upgrade.unlocked) bought.push_back(upgrade);
    }
  }
  return bought;
}

void UpgradeManager::Reset() {
  for (UpgradePath& path : paths) path.Reset();
  Save();
}

void UpgradeManager::Save() const {
  ManagerUpgradeData data;
  for (const UpgradePath& path : paths) data.paths.push_back({path.pathName, path.upgrades});
  // An empty key would give every such tree the same save key, "_upgrades".
  if (key.empty()) return;
  SaveData::Store().Save(SaveKey(), nlohmann::json(data), FILE);
}

void UpgradeManager::Load() {
  platform::SaveStore& store = SaveData::Store();
  const std::string saveKey = SaveKey();
  if (!store.FileExists(FILE) || !store.KeyExists(saveKey, FILE)) {
    // Reset normally writes the key, so the check below then finds the fresh, all-locked record.
    // With an empty key nothing is written, and data may stay unset.
    Reset();
  }
  std::optional<ManagerUpgradeData> data;
  if (store.KeyExists(saveKey, FILE)) {
    const nlohmann::json stored = store.Load(saveKey, FILE);
    try {
      // A stored null leaves data unset and so leads to the reset below, without an error being
      // logged.
      if (!stored.is_null()) data = stored.get<ManagerUpgradeData>();
    } catch (const std::exception& failure) {  // nlohmann's decoding errors and RecordError
      engine::Log::Error("Could not read key " + saveKey + " in file " + std::string(FILE) + " (" +
                         failure.what() + "); every step of the tree is locked");
      // Must run before the Reset below, which saves a new record under the same key.
      store.Quarantine(saveKey, FILE, std::string("record does not decode: ") + failure.what());
    }
  }
  // A tree whose save cannot be used starts again as a new player's, so memory and save agree.
  if (!data) {
    Reset();
    return;
  }
  for (UpgradePath& path : paths) {
    auto match =
        std::find_if(data->paths.begin(), data->paths.end(),
                     [&](const PathUpgradeData& entry) { return entry.name == path.pathName; });
    // A path without a saved entry keeps the flags it has, so renaming a path cuts it off from its
    // saved steps. If two entries share a name, the first is used.
    if (match != data->paths.end()) path.Apply(*match);
  }
}

}  // namespace game
