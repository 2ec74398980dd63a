#pragma once

#include <string>
#include <vector>

#include "progression/path_upgrade_data.h"
#include "progression/power_upgrade.h"

namespace game {

class Item;
class UpgradeManager;

// One branch of an upgrade tree: steps bought strictly in list order, each paid in the path's
// item through the inventory. Its saved progress is matched to it by name.
class UpgradePath {
 public:
  // Designer-set.
  std::string pathName;
  std::string formattedPathText;  // a step button's text, "{0}" standing for the step's value
  std::string icon;               // sprite id
  const Item* payWith = nullptr;  // the coin item when none is set at Init
  std::vector<PowerUpgrade> upgrades;

  // Set by Init: the tree that saves a purchase.
  UpgradeManager* upgradeManager = nullptr;

  void Init(UpgradeManager& owner);

  const Item* PayWith() const { return payWith; }
  const std::string& GetName() const { return pathName; }
  const std::string& GetFormattedPathText() const { return formattedPathText; }
  const std::string& GetIcon() const { return icon; }
  std::vector<PowerUpgrade>& GetUpgrades() { return upgrades; }
  const std::vector<PowerUpgrade>& GetUpgrades() const { return upgrades; }

  // Every step locked; saves nothing.
  void Reset();
  // The first step not bought yet; none when all are.
  PowerUpgrade* GetNextUpgrade();
  // There is a next step and the inventory can pay for it.
  bool CanUpgrade();
  // Buys the step when it is the next one and affordable: spends its cost, marks it bought and
  // saves the tree. False, with nothing spent, otherwise, and also before Init, when a purchase
  // could not be saved.
  bool Upgrade(PowerUpgrade& upgrade);
  // Takes the bought flags of the saved steps by position; steps beyond the saved ones are
  // locked. Nothing changes when the saved path has no steps.
  void Apply(const PathUpgradeData& pathData);

 private:
  bool CanAfford(const PowerUpgrade& upgrade) const;
};

}  // namespace game
