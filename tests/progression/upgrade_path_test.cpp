/*
 * Checks the purchase of steps on a single path: their order, what pays for them, what gets saved
 * and what a refusal leaves untouched. The fixture loads the tree and then sets up its paths, in
 * that order, and each test calls Upgrade and reads the balance, the flags in memory and the
 * stored record.
 */
#include "progression/upgrade_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "upgrade_tree_fixture.h"

namespace game::testing {
namespace {

// A loaded tree whose paths the altar popup has set up.
class UpgradePathTest : public UpgradeTreeTest {
 protected:
  UpgradePathTest() {
    tree.Load();
    InitPaths();
    // Each purchase raises this once, so a count still at 0 shows that a refused one did not touch
    // the item.
    ItemManager::OnItemUpdated.Subscribe(nullptr, [this](Item&) { ++announced; });
  }
  std::vector<bool> SavedBought(int path) {
    // Throws when no record is stored; the Load in the constructor has already written one.
    const ManagerUpgradeData saved = Saved().value();
    std::vector<bool> bought;
    for (const PowerUpgrade& step : saved.paths.at(static_cast<size_t>(path)).upgrades) {
      bought.push_back(step.unlocked);
    }
    return bought;
  }
  int announced = 0;
};

TEST_F(UpgradePathTest, StepsAreBoughtInOrderInCoinsWhenThePathNamesNoItem) {
  UpgradePath& speed = Path(0);
  EXPECT_EQ(speed.PayWith(), &coin);
  EXPECT_EQ(Path(1).PayWith(), &artifact) << "a designer-set item is kept";

  EXPECT_TRUE(speed.Upgrade(speed.upgrades[0]));
  EXPECT_TRUE(speed.Upgrade(speed.upgrades[1]));

  EXPECT_EQ(Stored("coin"), 100 - 10 - 20);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(Bought(speed), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(SavedBought(0), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(speed.GetNextUpgrade(), &speed.upgrades[2]);
}

TEST_F(UpgradePathTest, AStepOutOfOrderOrAlreadyBoughtIsRefusedAndNothingIsSpent) {
  UpgradePath& speed = Path(0);
  EXPECT_FALSE(speed.Upgrade(speed.upgrades[1]));
  ASSERT_TRUE(speed.Upgrade(speed.upgrades[0]));
  EXPECT_FALSE(speed.Upgrade(speed.upgrades[0]));
  EXPECT_FALSE(speed.Upgrade(speed.upgrades[2]));
  // A step is recognised by its address, so an equal copy of the next step is refused although the
  // 90 coins would cover its 20.
  PowerUpgrade equalButNotTheStep = speed.upgrades[1];
  EXPECT_FALSE(speed.Upgrade(equalButNotTheStep));

  EXPECT_EQ(Stored("coin"), 90);
  EXPECT_EQ(Bought(speed), (std::vector<bool>{true, false, false}));
}

TEST_F(UpgradePathTest, AStepThePaymentItemDoesNotCoverIsRefusedAndNothingIsSaved) {
  UpgradePath& turn = Path(1);
  Store("artifact", 0);
  EXPECT_FALSE(turn.CanUpgrade());
  EXPECT_FALSE(turn.Upgrade(turn.upgrades[0]));
  EXPECT_EQ(Stored("artifact"), 0);
  EXPECT_EQ(SavedBought(1), (std::vector<bool>{false, false}));
  EXPECT_EQ(announced, 0);
  // The balance is checked first, so no failing spend is attempted and logged.
  EXPECT_FALSE(log.ContainsText("Could not spend"));
}

TEST_F(UpgradePathTest, AFullyBoughtPathHasNoNextStepAndBuysNothing) {
  UpgradePath& turn = Path(1);
  ASSERT_TRUE(turn.Upgrade(turn.upgrades[0]));
  ASSERT_TRUE(turn.Upgrade(turn.upgrades[1]));
  EXPECT_EQ(turn.GetNextUpgrade(), nullptr);
  EXPECT_FALSE(turn.CanUpgrade());
  EXPECT_FALSE(turn.Upgrade(turn.upgrades[1]));
  EXPECT_EQ(Stored("artifact"), 5 - 1 - 2);
}

TEST_F(UpgradePathTest, APathNotSetUpRefusesAPurchaseItCouldNotSave) {
  // Loaded but never given Init, so its paths have no manager to save through. The 5 artifacts
  // would cover the step's price of 1, which leaves the missing setup as the reason for the
  // refusal.
  UpgradeManager other = RunnerTree(artifact);
  // A key of its own keeps this tree's record apart from the fixture's.
  other.key = "other";
  other.Load();
  UpgradePath& turn = other.paths[1];
  EXPECT_FALSE(turn.Upgrade(turn.upgrades[0]));
  EXPECT_EQ(Stored("artifact"), 5);
  EXPECT_FALSE(turn.upgrades[0].unlocked);
}

TEST_F(UpgradePathTest, ResetOfAPathLocksItsStepsWithoutSaving) {
  UpgradePath& speed = Path(0);
  ASSERT_TRUE(speed.Upgrade(speed.upgrades[0]));
  speed.Reset();
  EXPECT_EQ(Bought(speed), (std::vector<bool>{false, false, false}));
  // Reset on a path changes memory only, so the record still shows the first step as bought.
  EXPECT_EQ(SavedBought(0), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace game::testing
