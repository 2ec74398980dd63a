/*
 * Plays two launches of the game over one save folder and checks that the second reads what the
 * first earned, spent and bought. Each launch has its own runtime, store, items and upgrade tree,
 * so the purchases reach the second one through the folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "inventory_fixture.h"
#include "platform/sqlite_save_store.h"
#include "platform/temp_folder.h"
#include "upgrade_tree_fixture.h"

namespace game::testing {
namespace {

// One launch of the game on the device's save folder, with content built afresh as a new
// process would.
struct Launch {
  explicit Launch(const TempFolder& folder) : store(folder.Path()) { SaveData::UseStore(store); }

  ItemManager& CreateInventory() {
    engine::Entity& entity = runtime.CreateEntity("inventory");
    // Inactive until both items are assigned, so the manager does not start up without them.
    entity.SetActive(false);
    ItemManager& inventory = entity.AddComponent<ItemManager>();
    inventory.artifact = &artifact;
    inventory.coin = &coin;
    entity.SetActive(true);
    return inventory;
  }

  engine::Runtime runtime;
  platform::SqliteSaveStore store;
  engine::LogCapture log;
  Item artifact = MakeItem("artifact", 5);
  Item coin = MakeItem("coin", 100);
  // Built from the artifact above, so it has to be declared after it.
  UpgradeManager tree = RunnerTree(artifact);
};

TEST(ProgressRestartTest, AmountsAndBoughtStepsSurviveARestartOfTheProcess) {
  TempFolder folder;
  {
    Launch first(folder);
    ItemManager& inventory = first.CreateInventory();
    inventory.AddAmount(first.coin, 50);
    first.tree.Load();
    for (UpgradePath& path : first.tree.paths) path.Init(first.tree);
    ASSERT_TRUE(first.tree.paths[0].Upgrade(first.tree.paths[0].upgrades[0]));
    ASSERT_TRUE(first.tree.paths[1].Upgrade(first.tree.paths[1].upgrades[0]));
  }
  // The closing brace above has already destroyed the first launch, store included, before the
  // folder is opened again.
  Launch second(folder);
  ItemManager& inventory = second.CreateInventory();
  EXPECT_FALSE(second.log.ContainsText("Data does not exist"));
  // Coins start at 100, gain 50 and pay 10 for the first Speed step; artifacts start at 5 and pay
  // 1 for the first Turn step.
  EXPECT_EQ(inventory.GetItem("coin")->GetAmount(), 100 + 50 - 10);
  EXPECT_EQ(inventory.GetItem("artifact")->GetAmount(), 5 - 1);
  second.tree.Load();
  EXPECT_EQ(Bought(second.tree.paths[0]), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Bought(second.tree.paths[1]), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game::testing
