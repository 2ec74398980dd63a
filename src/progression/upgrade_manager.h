#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data_asset.h"
#include "progression/power_upgrade.h"
#include "progression/upgrade_path.h"

namespace game {

// An upgrade tree: named paths of steps bought at the altars. Which steps are bought is saved
// under key + "_upgrades" in the file "upgrades"; prices and values always come from the asset,
// only the bought flags from the save. The content loader calls OnEnable when it loads the asset.
class UpgradeManager : public DataAsset {
 public:
  static constexpr std::string_view FILE = "upgrades";

  // Designer-set. The key must be non-empty and unique among trees: with an empty key nothing is
  // ever saved.
  std::string key;
  std::vector<UpgradePath> paths;

  const std::string& GetKey() const { return key; }
  std::vector<UpgradePath>& GetPaths() { return paths; }
  const std::vector<UpgradePath>& GetPaths() const { return paths; }
  // The bought steps, path by path in path order. The argument does not change the result.
  std::vector<PowerUpgrade> GetUpgrades(bool unlocked) const;

  // Locks every step, then saves.
  void Reset();
  void Save() const;
  // Takes the bought flags from the save, matching paths by name and steps by position. A tree
  // with no save, or a save that holds none or cannot be read, starts all locked and is saved.
  void Load();
  void OnEnable() { Load(); }

 private:
  std::string SaveKey() const { return key + "_upgrades"; }
};

}  // namespace game
