/*
 * Builds a small two-path upgrade tree and a fixture that reads and writes its stored record.
 * Tests place a record with Save, call Load on the tree themselves, add InitPaths when they mean
 * to buy, and compare through Bought and Saved.
 */
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "inventory_fixture.h"
#include "progression/manager_upgrade_data.h"
#include "progression/upgrade_manager.h"

namespace game::testing {

// The runner's tree: "Speed" paid in coins by default, "Turn" paid in artifacts.
inline UpgradeManager RunnerTree(const Item& artifact) {
  UpgradeManager tree;
  tree.key = "runner";
  UpgradePath& speed = tree.paths.emplace_back();
  speed.pathName = "Speed";
  // Each step is index, cost, value and bought flag, so the first costs 10 and is worth 0.1.
  speed.upgrades = {{1, 10, 0.1f, false}, {1, 20, 0.2f, false}, {1, 40, 0.3f, false}};
  // Adding a second path may move the first, so speed must not be used from here on.
  UpgradePath& turn = tree.paths.emplace_back();
  turn.pathName = "Turn";
  // Keeps a pointer, so the item must outlive the tree and its copies.
  turn.payWith = &artifact;
  turn.upgrades = {{0, 1, 0.05f, false}, {0, 2, 0.1f, false}};
  return tree;
}

inline std::vector<bool> Bought(const UpgradePath& path) {
  std::vector<bool> bought;
  for (const PowerUpgrade& upgrade : path.upgrades) bought.push_back(upgrade.unlocked);
  return bought;
}

// An inventory on a fresh device and the runner's tree, loaded.
class UpgradeTreeTest : public InventoryTest {
 protected:
  UpgradeTreeTest() : inventory(CreateInventory()) {}

  void InitPaths() {
    for (UpgradePath& path : tree.paths) path.Init(tree);
  }
  UpgradePath& Path(int index) { return tree.paths.at(static_cast<size_t>(index)); }

  std::optional<ManagerUpgradeData> Saved() {
    // The record's name is the tree's key, "runner", followed by "_upgrades".
    const nlohmann::json value = store.Load("runner_upgrades", UpgradeManager::FILE);
    // A null value means that nothing is stored under that name.
    if (value.is_null()) return std::nullopt;
    return value.get<ManagerUpgradeData>();
  }
  void Save(const ManagerUpgradeData& data) {
    store.Save("runner_upgrades", nlohmann::json(data), UpgradeManager::FILE);
  }

  ItemManager& inventory;
  UpgradeManager tree = RunnerTree(artifact);
};

}  // namespace game::testing
