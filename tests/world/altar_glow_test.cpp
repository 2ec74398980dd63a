/*
 * Checks that an altar's crystal and halo glow while the next upgrade step can be paid for and
 * rest otherwise. The fixture builds a one-step tree and a map around it, then visits the map;
 * tests change the coins or the tree and read the glow.
 */
#include "world/altar_glow.h"

#include <gtest/gtest.h>

#include "engine/mesh_renderer.h"
#include "progression/upgrade_manager.h"
#include "world/altar.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

// An altar selling one step of 60 coins, its crystal and its halo.
class AltarGlowTest : public WorldTest {
 protected:
  AltarGlowTest() {
    UpgradePath path;
    path.pathName = "speed";
    path.payWith = &coin;
    path.upgrades = {{0, 60, 1, false}};
    tree.key = "speed";
    tree.paths = {path};
    // Init runs on the element stored in the tree, since the assignment above copied the local
    // path.
    tree.paths[0].Init(tree);
    buildMap = [this](engine::Scene& scene) {
      engine::Entity& entity = scene.CreateEntity("altar");
      // Kept inactive until every reference is set, so the components do not become active half
      // wired.
      entity.SetActive(false);
      auto& altar = entity.AddComponent<Altar>();
      altar.key = "altar";
      altar.upgradeManager = &tree;
      crystal = &entity.CreateChild("Crystal").AddComponent<engine::MeshRenderer>();
      halo = &entity.CreateChild("Halo");
      glow = &entity.AddComponent<AltarGlow>();
      glow->altar = &altar;
      glow->crystal = crystal;
      glow->halo = halo;
      entity.SetActive(true);
    };
    Visit();
  }

  UpgradeManager tree;
  engine::MeshRenderer* crystal = nullptr;
  engine::Entity* halo = nullptr;
  AltarGlow* glow = nullptr;
};

TEST_F(AltarGlowTest, ItShinesWhileAStepIsAffordableAndRestsOtherwise) {
  ASSERT_EQ(coin.defaultAmount, 100);
  EXPECT_TRUE(glow->IsGlowing());
  EXPECT_TRUE(halo->ActiveSelf());
  Seconds(0.4f);
  EXPECT_NE(crystal->material->color, glow->restColor) << "the crystal pulses";

  // One coin short of the price of 60; exactly 60 is enough again below.
  SetAmount(coin, 59);
  EXPECT_FALSE(glow->IsGlowing());
  EXPECT_FALSE(halo->ActiveSelf());
  EXPECT_EQ(crystal->material->color, glow->restColor);

  SetAmount(coin, 60);
  EXPECT_TRUE(glow->IsGlowing());
}

TEST_F(AltarGlowTest, AFullyBoughtTreeNoLongerShines) {
  // Set directly on the data, so Refresh has to be called by hand. The coins would still cover the
  // price.
  tree.paths[0].upgrades[0].unlocked = true;
  glow->Refresh();
  EXPECT_FALSE(glow->IsGlowing());
}

}  // namespace
}  // namespace game::testing
