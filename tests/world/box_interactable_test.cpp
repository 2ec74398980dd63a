/*
 * Checks that opening a reward box grants the drawn loot, shows it in a popup and turns the lid,
 * and that a refused popup holds back neither the coins nor the lid. The rotation fixture supplies
 * the interactable and the turning; this one adds the loot table and popup template.
 */
#include "world/box_interactable.h"

#include <gtest/gtest.h>

#include "engine/rect_transform.h"
#include "engine/text.h"
#include "progression/levelup_popup.h"
#include "progression/loot_table.h"
#include "rotation_fixture.h"
#include "ui/reward_box.h"

namespace game::testing {
namespace {

// A reward box whose loot table always draws 40 coins.
class BoxInteractableTest : public RotationTest<BoxInteractable> {
 protected:
  BoxInteractableTest() {
    // With a single entry the draw has one possible result, so exact amounts can be checked.
    loot.items = {{&coin, 40}};
    onBuild = [this](engine::Entity&) {
      interactable->lootTable = &loot;
      interactable->rewardPopup = &rewardTemplate;
    };
    Visit();
  }
  int Coins() { return ItemManager::Instance()->GetItem(coin)->GetAmount(); }

  LootTable loot;
  engine::EntityTemplate rewardTemplate{
      "RewardPopup", [](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<LevelupPopup>();
        popup.rewardBox = &root.CreateChild("box").AddComponent<RewardBox>();
        popup.text = &root.CreateChild("title").AddComponent<engine::Text>();
      }};
};

TEST_F(BoxInteractableTest, OpeningGrantsTheDrawShowsItAndTurnsTheLid) {
  interactable->Interact();
  // The player starts with 100 coins and the draw adds 40.
  EXPECT_EQ(Coins(), 140);
  engine::Entity* popup = Popups().OpenPopupEntity();
  ASSERT_NE(popup, nullptr);
  auto* reward = popup->GetComponent<LevelupPopup>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->title, "Reward!");
  EXPECT_EQ(reward->reward, &coin);
  EXPECT_EQ(reward->amount, 40);
  EXPECT_TRUE(vCam->Enabled());
  // Long enough for the lid to finish turning.
  Seconds(2.5f);
  EXPECT_TRUE(Turned());
}

TEST_F(BoxInteractableTest, WhenNoPopupCanOpenTheRewardIsStillGrantedAndTheLidTurns) {
  // Takes the single popup slot first, so the reward popup is refused; the confirmation must still
  // be the open one afterwards.
  Popups().ShowConfirmation("Closing", "", 1, true, "", nullptr);
  engine::Entity* confirmation = Popups().OpenPopupEntity();
  interactable->Interact();
  EXPECT_EQ(Coins(), 140);
  EXPECT_EQ(Popups().OpenPopupEntity(), confirmation);
  Seconds(2.5f);
  EXPECT_TRUE(Turned());
}

}  // namespace
}  // namespace game::testing
