#include <gtest/gtest.h>

#include <vector>

#include "track/level_controller.h"
#include "upgrade_tree_fixture.h"

namespace game::testing {
namespace {

// The track driver only as the runner and the cube input see it: left inactive, it sets no run
// up and only answers GetUpgrades.
class LevelControllerUpgradesTest : public UpgradeTreeTest {
 protected:
  LevelControllerUpgradesTest() {
    engine::Entity& track = runtime.CreateEntity("track");
    track.SetActive(false);
    driver = &track.AddComponent<LevelController>();
  }
  LevelController* driver = nullptr;
};

TEST_F(LevelControllerUpgradesTest, HandsOutTheBoughtStepsOfItsTreeInTreeOrder) {
  EXPECT_TRUE(driver->GetUpgrades().empty()) << "no tree, nothing bought";

  Save({{{"Turn", {{0, 0, 0, true}}}, {"Speed", {{0, 0, 0, true}, {0, 0, 0, false}}}}});
  tree.Load();
  driver->upgradeManager = &tree;
  EXPECT_EQ(driver->GetUpgrades(),
            (std::vector<PowerUpgrade>{{1, 10, 0.1f, true}, {0, 1, 0.05f, true}}));
}

}  // namespace
}  // namespace game::testing
