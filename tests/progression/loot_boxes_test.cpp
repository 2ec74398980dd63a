/*
 * Checks loot boxes from table to chest: shuffling, the slots of the opening popup, the grants
 * they make, and the chest button that picks the next box. The fixture registers two boxes in an
 * inventory and describes the popup as a template. OpenWith or the chest opens that template with
 * a box, and calling Open on a slot stands in for a press. Results are read from held amounts, the
 * labels and the boxes collected in usedUp.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/extension_methods.h"
#include "engine/button.h"
#include "engine/errors.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/text.h"
#include "popup_fixture.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "progression/box_opener_button.h"
#include "progression/chest_ui.h"
#include "progression/loot_table.h"
#include "progression/test_opener.h"
#include "ui/custom_popup.h"

namespace game::testing {
namespace {

using engine::Entity;

// Pairs have equality and ordering, so entries can be compared and kept in sets.
std::pair<const Item*, int> Entry(const LootChance& loot) {
  return {loot.item, loot.amount};
}

// The inventory with two kinds of box, the gold one listed first, and a box-opening popup of
// three covered slots, each a reward icon under a cover button.
class LootBoxTest : public PopupTest {
 protected:
  LootBoxTest() {
    simpleBox.key = "box_simple";
    goldBox.key = "box_gold";
    coin.icon = "coin_icon";
    artifact.icon = "artifact_icon";
    magnet.icon = "magnet_icon";
    freeRolls.icon = "dice_icon";
    // Coins and artifacts each appear twice with different amounts, so entries are told apart by
    // item and amount together.
    simpleBox.lootTable = {{&coin, 10},    {&coin, 20},  {&artifact, 1},
                           {&artifact, 2}, {&magnet, 1}, {&freeRolls, 1}};
    goldBox.lootTable = simpleBox.lootTable;
    Entity& entity = runtime.CreateEntity("inventory");
    entity.SetActive(false);
    ItemManager& inventory = entity.AddComponent<ItemManager>();
    inventory.artifact = &artifact;
    inventory.coin = &coin;
    inventory.boxSimple = &simpleBox;
    inventory.freeRolls = &freeRolls;
    inventory.moves = &moves;
    // The gold box is listed here, while the simple one comes in through boxSimple and is appended
    // after the list. That order decides which box the chest opens first.
    inventory.Items = {&magnet, &goldBox};
    entity.SetActive(true);
    BoxOpener::OnBoxOpened.Subscribe(nullptr, [this](Box& used) { usedUp.push_back(&used); });
  }

  // Opens the popup by way of TestOpener and returns its BoxOpener. No other popup may be open,
  // and the box should already be held if the test expects it to be used up.
  BoxOpener& OpenWith(Box& opened) {
    TestOpener& opener = runtime.CreateEntity("tester").AddComponent<TestOpener>();
    opener.box = &opened;
    opener.boxOpenerPrefab = &popupTemplate;
    opener.Open();
    return *popups->OpenPopupEntity()->GetComponent<BoxOpener>();
  }
  static BoxOpenerButton& Slot(const BoxOpener& popup, int index) {
    return *popup.boxButtons.at(static_cast<size_t>(index));
  }
  static bool Covered(const BoxOpenerButton& slot) {
    return slot.boxButton->GetEntity().ActiveSelf();
  }
  // Everything the table can grant, as held now.
  std::vector<int> Rewards() { return {Held(coin), Held(artifact), Held(magnet), Held(freeRolls)}; }
  // Works out the holdings after one grant. The item order must match Rewards, because amounts are
  // paired by index: granting {coin, 20} to {100, 5, 2, 3} gives {120, 5, 2, 3}.
  std::vector<int> RewardsAfter(std::vector<int> before, const LootChance& granted) {
    const Item* items[] = {&coin, &artifact, &magnet, &freeRolls};
    for (size_t i = 0; i < before.size(); ++i) {
      if (items[i] == granted.item) before[i] += granted.amount;
    }
    return before;
  }

  Box simpleBox, goldBox;
  std::vector<Box*> usedUp;
  engine::EntityTemplate popupTemplate{
      "BoxOpenerPopup", [](Entity& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<CustomPopup>();
        auto& popup = root.AddComponent<BoxOpener>();
        auto& left = root.CreateChild("left").AddComponent<engine::Text>();
        // The {0} is filled with the number of slots still to uncover, as in "1 left".
        left.text = "{0} left";
        popup.leftToOpenText = &left;
        popup.closeButton = &root.CreateChild("close").AddComponent<engine::Button>();
        Entity& slots = root.CreateChild("slots");
        for (int i = 0; i < 3; ++i) {
          Entity& entity = slots.CreateChild("slot" + std::to_string(i));
          auto& slot = entity.AddComponent<BoxOpenerButton>();
          // Both the reward and its cover carry an Image and slot.icon is left unset, so the slot
          // has to find the right one itself.
          entity.CreateChild("reward").AddComponent<engine::Image>();
          Entity& cover = entity.CreateChild("cover");
          cover.AddComponent<engine::Image>();
          slot.boxButton = &cover.AddComponent<engine::Button>();
          popup.boxButtons.emplace_back(&slot);
        }
      }};
};

TEST_F(LootBoxTest, TheShuffledTableIsACopyInChangingOrder) {
  const std::vector<LootChance> designed = simpleBox.lootTable;
  std::set<std::vector<std::pair<const Item*, int>>> orders;
  // Fixed seeds make the run repeatable. Ten are tried because a single shuffle may happen to
  // return the designed order; at least two different orders must turn up.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    ExtensionMethods::SeedShuffle(seed);
    std::vector<std::pair<const Item*, int>> order;
    for (const LootChance& loot : simpleBox.RandomizeTable()) order.push_back(Entry(loot));
    // Multisets compare the number of copies too, so a lost or doubled entry cannot hide behind an
    // equal one.
    std::multiset<std::pair<const Item*, int>> drawn(order.begin(), order.end()), table;
    for (const LootChance& loot : designed) table.insert(Entry(loot));
    EXPECT_EQ(drawn, table) << "the same entries, reordered";
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
  for (size_t i = 0; i < designed.size(); ++i) {
    EXPECT_EQ(Entry(simpleBox.lootTable[i]), Entry(designed[i])) << "the asset keeps its order";
  }
}

TEST_F(LootBoxTest, TheSlotsShowDistinctEntriesUnderTheirCovers) {
  Give(simpleBox, 1);
  BoxOpener& popup = OpenWith(simpleBox);
  EXPECT_EQ(popup.GetBox(), &simpleBox);
  EXPECT_EQ(popup.leftToOpenText->text, "1 left");
  EXPECT_FALSE(popup.closeButton->interactable);
  // Distinct means by item and amount: {coin, 10} and {coin, 20} may both be shown.
  std::set<std::pair<const Item*, int>> shown;
  for (int i = 0; i < 3; ++i) {
    const BoxOpenerButton& slot = Slot(popup, i);
    EXPECT_EQ(Entry(slot.loot), Entry(popup.loot.at(static_cast<size_t>(i))));
    EXPECT_EQ(slot.icon->sprite, slot.loot.item->icon) << "the reward image, found below it";
    EXPECT_TRUE(Covered(slot));
    shown.insert(Entry(slot.loot));
  }
  EXPECT_EQ(shown.size(), 3u);
}

class UncoverTest : public LootBoxTest, public ::testing::WithParamInterface<int> {};

// With two allowed, slot 0 leaves "1 left", a locked close button and the box still held. Slot 1
// brings the count to 0, unlocks closing and takes the box. Slot 2 then stays covered and grants
// nothing.
TEST_P(UncoverTest, EachAllowedSlotGrantsAndTheLastUsesTheBoxUp) {
  const int allowed = GetParam();
  simpleBox.rewardsToOpen = allowed;
  Give(simpleBox, 1);
  BoxOpener& popup = OpenWith(simpleBox);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    BoxOpenerButton& slot = Slot(popup, i);
    const std::vector<int> before = Rewards();
    slot.Open();
    const bool granted = i < allowed;
    EXPECT_EQ(Rewards(), granted ? RewardsAfter(before, slot.loot) : before);
    EXPECT_EQ(Covered(slot), !granted);
    // Once the allowance is spent this stays at its full value, so the expectations for later
    // slots repeat the finished state.
    const int uncovered = granted ? i + 1 : allowed;
    EXPECT_EQ(popup.leftToOpenText->text, std::to_string(allowed - uncovered) + " left");
    EXPECT_EQ(popup.closeButton->interactable, uncovered == allowed);
    EXPECT_EQ(Held(simpleBox), uncovered == allowed ? 0 : 1);
    // The list must still hold one entry after further slots are tried, so the box is not
    // announced a second time.
    EXPECT_EQ(usedUp, uncovered == allowed ? std::vector<Box*>{&simpleBox} : std::vector<Box*>{});
  }
}

INSTANTIATE_TEST_SUITE_P(RewardsToOpen, UncoverTest, ::testing::Values(1, 2));

TEST_F(LootBoxTest, UncoveringASlotTwiceGrantsOnce) {
  // Two are allowed so that the second call is refused because this slot is already open; with one
  // allowed, the spent allowance would hide that.
  simpleBox.rewardsToOpen = 2;
  Give(simpleBox, 1);
  BoxOpener& popup = OpenWith(simpleBox);
  BoxOpenerButton& slot = Slot(popup, 0);
  const std::vector<int> before = Rewards();
  slot.Open();
  slot.Open();
  EXPECT_EQ(Rewards(), RewardsAfter(before, slot.loot));
  EXPECT_EQ(popup.opened, 1);
  EXPECT_EQ(Held(simpleBox), 1);
  EXPECT_TRUE(usedUp.empty());
}

TEST_F(LootBoxTest, ARandomTableEntryIsDrawnFromTheWholeTable) {
  LootTable table;
  table.items = {{&coin, 5}, {&artifact, 1}, {&magnet, 2}};
  std::set<const Item*> drawn;
  // If the three entries are equally likely, the chance that 60 draws miss one is below one in a
  // billion.
  for (int i = 0; i < 60; ++i) drawn.insert(table.GetRandomItem().item);
  EXPECT_EQ(drawn, (std::set<const Item*>{&coin, &artifact, &magnet}));
  // An empty table has no valid index to draw, so the call throws instead of returning an entry.
  EXPECT_THROW(LootTable().GetRandomItem(), engine::ArgumentOutOfRangeError);
}

// The chest button with its count label inside a holder.
class ChestTest : public LootBoxTest {
 protected:
  // Boxes given before this call are counted in the label on activation. The text sits on the
  // holder itself, so hiding the holder hides the number with it.
  ChestUI& CreateChest() {
    Entity& entity = runtime.CreateEntity("chest");
    entity.SetActive(false);
    ChestUI& chest = entity.AddComponent<ChestUI>();
    chest.openChestPrefab = &popupTemplate;
    chest.textHolder = &entity.CreateChild("holder");
    chest.chestAmountText = &chest.textHolder->AddComponent<engine::Text>();
    entity.SetActive(true);
    return chest;
  }
};

enum class Opens { Nothing, Gold, Simple };

// How many of each box are held and which one the chest should open.
struct ChestCase {
  const char* name;
  int gold, simple;
  Opens opens;
};

class OpenNextTest : public ChestTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(OpenNextTest, OpensTheFirstBoxHeld) {
  Give(goldBox, GetParam().gold);
  Give(simpleBox, GetParam().simple);
  ChestUI& chest = CreateChest();
  const int count = GetParam().gold + GetParam().simple;
  EXPECT_EQ(chest.chestAmountText->text, std::to_string(count));
  // The label still reads "0" when nothing is held; it is the holder that is switched off.
  EXPECT_EQ(chest.textHolder->ActiveSelf(), count > 0);

  chest.OpenNext();
  Entity* popup = popups->OpenPopupEntity();
  if (GetParam().opens == Opens::Nothing) {
    EXPECT_EQ(popup, nullptr);
    return;
  }
  ASSERT_NE(popup, nullptr);
  BoxOpener& opener = *popup->GetComponent<BoxOpener>();
  Box* expected = GetParam().opens == Opens::Gold ? &goldBox : &simpleBox;
  EXPECT_EQ(opener.GetBox(), expected);
  // One slot is enough to use the box up, as rewardsToOpen keeps its default here. The chest is
  // not called again, so its label has to follow the change by itself.
  Slot(opener, 0).Open();
  EXPECT_EQ(chest.chestAmountText->text, std::to_string(count - 1)) << "one box used up";
  EXPECT_EQ(Held(*expected), expected == &goldBox ? GetParam().gold - 1 : GetParam().simple - 1);
}

// With one of each, list order picks gold and the label goes from 2 to 1. With two simple boxes,
// the gold kind listed first is skipped because none is held.
INSTANTIATE_TEST_SUITE_P(Held, OpenNextTest,
                         ::testing::Values(ChestCase{"TwoOfTheSecondKind", 0, 2, Opens::Simple},
                                           ChestCase{"OneOfEach", 1, 1, Opens::Gold},
                                           ChestCase{"None", 0, 0, Opens::Nothing}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ChestTest, APopupAlreadyOpenMeansNoBoxIsOpened) {
  Give(simpleBox, 1);
  ChestUI& chest = CreateChest();
  // The same template is opened without a box, so a chest that handed its box to the popup already
  // there would show up in GetBox.
  Entity* other = popups->OpenPopup(&popupTemplate, false);
  chest.OpenNext();
  EXPECT_EQ(popups->OpenPopupEntity(), other);
  EXPECT_EQ(other->GetComponent<BoxOpener>()->GetBox(), nullptr);
  EXPECT_EQ(Held(simpleBox), 1);
}

}  // namespace
}  // namespace game::testing
