/*
 * Checks how an upgrade tree is loaded from, saved to and reset in its stored record. The tests
 * put a record in the store, load the tree over it and compare the flags, the list of bought steps
 * and the record read back. Between them they fix the matching rules: paths by name, steps by
 * position, and only the bought flags taken from the record, while prices and values stay those of
 * the asset.
 */
#include "progression/upgrade_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/logged_errors.h"
#include "upgrade_tree_fixture.h"

namespace game::testing {
namespace {

using Steps = std::vector<PowerUpgrade>;

// Index, cost and value differ from those of every step in the runner's tree, so a load that
// copied more than the bought flag fails a comparison of whole steps.
PowerUpgrade Step(bool bought) {
  return {.index = 9, .cost = 999, .value = 9, .unlocked = bought};
}

using UpgradeManagerTest = UpgradeTreeTest;

TEST_F(UpgradeManagerTest, ATreeWithNoSaveStartsAllLockedAndWritesItsRecordAtOnce) {
  Path(0).upgrades[1].unlocked = true;  // whatever the asset holds
  tree.Load();

  EXPECT_EQ(Bought(Path(0)), (std::vector<bool>{false, false, false}));
  const ManagerUpgradeData expected{{{"Speed", Path(0).upgrades}, {"Turn", Path(1).upgrades}}};
  EXPECT_EQ(Saved(), expected);
}

TEST_F(UpgradeManagerTest, ProgressIsMatchedByNameAcrossPathsAndTakesOnlyTheBoughtFlags) {
  // Saved with other prices, in another path order, beside a path the tree no longer has.
  Save({{{"Turn", {Step(true), Step(false)}},
         {"Gone", {Step(true)}},
         {"Speed", {Step(true), Step(true), Step(false)}}}});
  tree.Load();

  EXPECT_EQ(Path(0).upgrades,
            (Steps{{1, 10, 0.1f, true}, {1, 20, 0.2f, true}, {1, 40, 0.3f, false}}));
  EXPECT_EQ(Path(1).upgrades, (Steps{{0, 1, 0.05f, true}, {0, 2, 0.1f, false}}));
  // Bought steps come in the tree's path order, Speed before Turn, although the record lists Turn
  // first.
  EXPECT_EQ(tree.GetUpgrades(true),
            (Steps{{1, 10, 0.1f, true}, {1, 20, 0.2f, true}, {0, 1, 0.05f, true}}));
  EXPECT_EQ(tree.GetUpgrades(false), tree.GetUpgrades(true));

  // Save writes the record from the tree's present paths, which is why "Gone" is no longer in it.
  tree.Save();
  const ManagerUpgradeData expected{{{"Speed", Path(0).upgrades}, {"Turn", Path(1).upgrades}}};
  EXPECT_EQ(Saved(), expected) << "the stored entry of no path is dropped";
}

TEST_F(UpgradeManagerTest, ARenamedPathLosesItsProgressAtTheNextSave) {
  Save({{{"Speed", {Step(true), Step(true), Step(false)}}, {"Turn", {Step(true), Step(false)}}}});
  // The name is the link to the stored entry, so under "Pace" the path finds none and loads
  // locked.
  Path(0).pathName = "Pace";
  tree.Load();
  EXPECT_EQ(Bought(Path(0)), (std::vector<bool>{false, false, false}));
  tree.Save();

  // The old name is back, but the save above has replaced the record, so Speed's two bought steps
  // are lost while Turn keeps its one.
  UpgradeManager renamedBack = RunnerTree(artifact);
  renamedBack.Load();
  EXPECT_EQ(Bought(renamedBack.paths[0]), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Bought(renamedBack.paths[1]), (std::vector<bool>{true, false}));
}

struct ApplyCase {
  const char* name;
  // Lets GoogleTest print a case by its name instead of its raw bytes.
  friend void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }
  std::vector<bool> saved;
  std::vector<bool> before;  // the asset's flags when it loads
  std::vector<bool> after;
};

class UpgradeManagerApplyTest : public UpgradeTreeTest,
                                public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(UpgradeManagerApplyTest, SavedStepsAreReadByPosition) {
  Steps saved;
  for (bool bought : GetParam().saved) saved.push_back(Step(bought));
  Save({{{"Speed", saved}}});
  // Flags set before the load tell a step that was overwritten from one that was left alone.
  for (size_t i = 0; i < 3; ++i) Path(0).upgrades[i].unlocked = GetParam().before[i];
  tree.Load();
  EXPECT_EQ(Bought(Path(0)), GetParam().after);
}

// With {true} saved over {false, true, true}, step 0 takes the saved flag and the two steps
// without a saved counterpart are locked, giving {true, false, false}. An empty saved list is the
// exception: the asset's flags stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeManagerApplyTest,
    ::testing::Values(
        ApplyCase{"AsLong", {true, false, true}, {false, true, false}, {true, false, true}},
        ApplyCase{"StepsAddedSinceStayLocked", {true}, {false, true, true}, {true, false, false}},
        ApplyCase{"StepsRemovedSinceAreIgnored",
                  {true, true, true, true},
                  {false, false, false},
                  {true, true, true}},
        ApplyCase{"NoSavedStepsChangeNothing", {}, {true, false, true}, {true, false, true}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpgradeManagerTest, ResetLocksEveryStepAndSaves) {
  Save({{{"Speed", {Step(true), Step(true), Step(true)}}, {"Turn", {Step(true), Step(true)}}}});
  tree.Load();
  // Reset writes the record itself; no Save follows it here.
  tree.Reset();
  EXPECT_TRUE(tree.GetUpgrades(true).empty());
  const ManagerUpgradeData expected{{{"Speed", Path(0).upgrades}, {"Turn", Path(1).upgrades}}};
  EXPECT_EQ(Saved(), expected);
}

TEST_F(UpgradeManagerTest, ASaveThatCannotBeReadIsSetAsideAndTheTreeStartsLocked) {
  testing_support::ExpectErrors expectErrors;  // the unreadable save
  // The text is valid JSON, but its paths are an object where the record has a list, so it is
  // found and then fails to convert.
  store.SaveRawForTesting("runner_upgrades", R"({"paths": {"Speed": true}})", "upgrades");
  Path(0).upgrades[0].unlocked = true;
  tree.Load();

  EXPECT_TRUE(tree.GetUpgrades(true).empty());
  // The bad value is kept aside, and a new record with both paths takes its place.
  EXPECT_EQ(store.QuarantinedValues().size(), 1u);
  EXPECT_TRUE(log.ContainsText("runner_upgrades"));
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->paths.size(), 2u);
}

TEST_F(UpgradeManagerTest, ATreeWithoutAKeyNeverWrites) {
  tree.key = "";
  Path(0).upgrades[0].unlocked = true;
  tree.Load();
  tree.Save();
  // Loading still clears the flag set above; without a key, neither Load nor Save creates the
  // file.
  EXPECT_TRUE(tree.GetUpgrades(true).empty());
  EXPECT_FALSE(store.FileExists(UpgradeManager::FILE));
}

}  // namespace
}  // namespace game::testing
