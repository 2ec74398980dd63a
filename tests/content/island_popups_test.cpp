/*
 * Opens popups of the shipped island and works them through their buttons. The fixture publishes
 * the content and loads a scene with an inventory, notifications and a popup manager that also
 * carries the ad player. Open() brings up a popup from its template and lets it settle, and
 * Press() invokes a button found by its path. The tests then compare the inventory before and
 * after a press, or the popup's parts with the designed values.
 */
#include "content/island_popups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "case_name.h"
#include "content/game_content.h"
#include "content/interface_builders.h"
#include "content/scene_services.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "monetisation/ad_player.h"
#include "platform/simulated_ads.h"
#include "progression/altar_popup.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "progression/box_opener_button.h"
#include "progression/box_slot_reveal.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_ui.h"
#include "progression/item_manager.h"
#include "progression/levelup_popup.h"
#include "progression/path_ui.h"
#include "progression/upgrade_button.h"
#include "progression/upgrade_manager.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

using Popups = GameContent::IslandPopups;

// The island's popups from the shipped content, opened through the popup manager of a scene with
// the inventory of a new player and an ad player whose rewarded ads are watched to the end.
class IslandPopupsTest : public ::testing::Test {
 protected:
  IslandPopupsTest() {
    // Members are initialised before this body runs, so content and runtime exist here. Publishing
    // comes before the scene is loaded, whose builders use the same content.
    content->Publish();
    // One frame to load and one to show keep the ad short, and the Completed ending earns the
    // reward, so the ad tests hardly have to wait.
    ads.readyAfter = platform::SimulatedAds::Delay::Frames(1);
    ads.showLength = platform::SimulatedAds::Delay::Frames(1);
    ads.rewardedEnding = platform::SimulatedAds::RewardedEnding::Completed;
    // The lambda captures the fixture and reads content when the scene is built, not when the list
    // is set.
    runtime.Scenes().SetBuildList(
        {{"Popups", [this](engine::Scene& scene) {
            BuildInventory(scene, *content);
            BuildNotifications(scene, *content);
            BuildPopupManager(scene, *content).GetEntity().AddComponent<game::AdPlayer>();
          }}});
    runtime.Scenes().LoadScene(0);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }
  // Takes a pointer to a member of Popups, so a test names a popup as &Popups::dice. It returns a
  // reference and so cannot use ASSERT, which needs a void function; a popup that fails to open
  // throws instead.
  engine::Entity& Open(const engine::EntityTemplate* Popups::*popup) {
    engine::Entity* shown = Manager().OpenPopup(content->IslandPopupTemplates().*popup, false);
    if (!shown) throw std::runtime_error("the popup did not open");
    Frames(60);  // whatever comes in as it opens has settled
    return *shown;
  }
  // Presses a button of a popup as a finger would, whatever listens to it.
  void Press(engine::Entity& popup, std::string_view path) {
    // Follows the path one child name at a time; "Slots/Slot2/Cover" goes down three levels. A
    // missing name makes at null, and returning false ends the walk before the null is used.
    engine::Entity* at = &popup;
    ForEachPathName(path, [&at](std::string_view name) {
      at = at->FindChild(name);
      return at != nullptr;
    });
    ASSERT_NE(at, nullptr) << path;
    ASSERT_NE(at->GetComponent<engine::Button>(), nullptr) << path;
    // Invokes the button's event directly, so neither its place on the screen nor anything in
    // front of it matters.
    at->GetComponent<engine::Button>()->onClick.Invoke();
  }
  game::UIManager& Manager() { return *game::UIManager::Instance(); }
  game::ItemManager& Inventory() { return *game::ItemManager::Instance(); }
  int Amount(const game::Item& item) { return Inventory().GetItem(item)->GetAmount(); }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  engine::Runtime runtime;
  platform::SimulatedAds& ads = platform::SimulatedAds::Get();
};

struct CloseCase {
  const char* name;
  const engine::EntityTemplate* Popups::*popup;
  const char* close;
};

class IslandPopupCloseTest : public IslandPopupsTest,
                             public ::testing::WithParamInterface<CloseCase> {};

// HasPopup() is asserted before the press, or a popup that never opened would pass as closed. The
// 60 frames afterwards give it a second to go away.
TEST_P(IslandPopupCloseTest, ItsCloseButtonClosesIt) {
  engine::Entity& popup = Open(GetParam().popup);
  ASSERT_TRUE(Manager().HasPopup());
  Press(popup, GetParam().close);
  Frames(60);
  EXPECT_FALSE(Manager().HasPopup());
}

INSTANTIATE_TEST_SUITE_P(Popups, IslandPopupCloseTest,
                         ::testing::Values(CloseCase{"Dice", &Popups::dice, "Close"},
                                           CloseCase{"Chest", &Popups::chest, "Close"},
                                           CloseCase{"Altar", &Popups::altar, "Close"},
                                           CloseCase{"Reward", &Popups::reward, "Close"}),
                         game::CaseName{});

// First compares the popup's settings with the island's dice, then the inventory around the press:
// the moves grow by one roll, while coins and free rolls stay as they were.
TEST_F(IslandPopupsTest, TheDiceAdButtonRollsTheDieForNothing) {
  engine::Entity& popup = Open(&Popups::dice);
  auto* dice = popup.GetComponent<game::DiceUI>();
  ASSERT_NE(dice, nullptr);
  ASSERT_NE(dice->diceRoll.Get(), nullptr);
  const IslandContent::Dice& designed = content->Island().dice;
  EXPECT_EQ(dice->diceRoll->rolls, designed.rolls);
  EXPECT_EQ(dice->diceRoll->diceEyeSprites, designed.faces);
  EXPECT_EQ(dice->coinCost, designed.coinCost);
  const GameContent::WellKnownItems& roles = content->Roles();
  const int coins = Amount(*roles.coin), rolls = Amount(*roles.freeRolls);
  const int moves = Amount(*roles.moves);

  Press(popup, "RollForAd");
  // Stops at the first change of the moves, or after 120 frames, which are two seconds. The loader
  // wants a die's min to be 1 or more, so a finished roll shows up as a change.
  for (int i = 0; i < 120 && Amount(*roles.moves) == moves; ++i) Frames(1);
  EXPECT_GE(Amount(*roles.moves) - moves, designed.min);
  EXPECT_LE(Amount(*roles.moves) - moves, designed.max);
  EXPECT_EQ(Amount(*roles.coin), coins);
  EXPECT_EQ(Amount(*roles.freeRolls), rolls);
}

TEST_F(IslandPopupsTest, APressedCoverUncoversItsSlotAndGrantsWhatLiesUnderIt) {
  engine::Entity& popup = Open(&Popups::chest);
  auto* opener = popup.GetComponent<game::BoxOpener>();
  ASSERT_NE(opener, nullptr);
  auto* box = dynamic_cast<game::Box*>(content->Roles().boxSimple);
  ASSERT_NE(box, nullptr);
  Inventory().AddAmount(*box, 1);
  opener->Init(*box);
  // The slots are dealt, and popped in as the popup opened, in the layout's order.
  engine::Entity& slots = *popup.FindChild("Slots");
  // The loop uses one index for both lists, so their sizes must agree first.
  ASSERT_EQ(opener->boxButtons.size(), static_cast<size_t>(slots.ChildCount()));
  for (int i = 0; i < slots.ChildCount(); ++i) {
    EXPECT_EQ(opener->boxButtons[i].Get(), slots.GetChild(i).GetComponent<game::BoxOpenerButton>());
    const auto* reveal = slots.GetChild(i).GetComponent<game::BoxSlotReveal>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->order, i);
    EXPECT_FLOAT_EQ(slots.GetChild(i).GetTransform().LocalScale().x, 1) << "popped in by now";
  }

  // The list counts from 0 and the entity names from 1: boxButtons[1] is Slot2.
  game::BoxOpenerButton& second = *opener->boxButtons[1];
  // Copied before the press, so the check uses what lay there beforehand, whatever opening does to
  // the slot.
  const game::LootChance under = second.loot;
  ASSERT_NE(under.item, nullptr);
  const int before = Amount(*under.item);
  Press(popup, "Slots/Slot2/Cover");
  EXPECT_TRUE(second.opened);
  EXPECT_FALSE(slots.GetChild(1).FindChild("Cover")->ActiveSelf());
  EXPECT_EQ(Amount(*under.item) - before, under.amount);
  EXPECT_FALSE(opener->boxButtons[0]->opened);
}

TEST_F(IslandPopupsTest, TheRewardPopupsAdButtonGrantsTheRewardAgain) {
  engine::Entity& popup = Open(&Popups::reward);
  auto* reward = popup.GetComponent<game::LevelupPopup>();
  ASSERT_NE(reward, nullptr);
  game::Item& coin = *content->Roles().coin;
  reward->Init("Level 2!", &coin, 40);
  ASSERT_NE(reward->rewardBox.Get(), nullptr);
  EXPECT_EQ(reward->rewardBox->titleText->text, "40");
  EXPECT_EQ(reward->rewardBox->image->sprite, coin.GetIcon());
  // Read after Init, so only what the ad adds is counted: exactly 40, neither nothing nor a double
  // grant of 80.
  const int coins = Amount(coin);

  Press(popup, "WatchAd");
  Frames(30);
  EXPECT_EQ(Amount(coin) - coins, 40);
  EXPECT_TRUE(Manager().HasPopup()) << "a watched ad leaves the popup open";
}

TEST_F(IslandPopupsTest, TheAltarShowsARowPerPathWithAButtonPerStepInTheIslandsColours) {
  engine::Entity& popup = Open(&Popups::altar);
  auto* altar = popup.GetComponent<game::AltarPopup>();
  ASSERT_NE(altar, nullptr);
  ASSERT_FALSE(content->Trees().empty());
  game::UpgradeManager& tree = *content->Trees().front();
  altar->Init("Altar", &tree);
  Frames(2);

  engine::Entity& paths = *popup.FindChild("Paths");
  ASSERT_EQ(paths.ChildCount(), static_cast<int>(tree.paths.size()));
  const game::ColorScheme& colours = content->Island().upgradeButtonColors;
  for (int i = 0; i < paths.ChildCount(); ++i) {
    auto* row = paths.GetChild(i).GetComponent<game::PathUI>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->buttons.size(), tree.paths[i].upgrades.size());
    for (const engine::Ref<game::UpgradeButton>& step : row->buttons) {
      ASSERT_NE(step.Get(), nullptr);
      // Addresses are compared: the button must use the island's own colour scheme, not another
      // one with the same colours.
      EXPECT_EQ(step->buttonColorScheme, &colours);
      const engine::Color shown = step->background->color;
      // Any of the scheme's three colours passes; which one belongs to which step is not checked.
      EXPECT_TRUE(shown == colours.Primary || shown == colours.Secondary || shown == colours.Third);
    }
  }
}

}  // namespace
}  // namespace content
