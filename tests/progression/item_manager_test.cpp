/*
 * Checks the item inventory against an in-memory store: what activation writes, and how look-ups,
 * additions and spending work from the stored amount, not the one cached on the shared Item. Tests
 * that need a quiet start go through Created, which discards what creation logged and counted.
 * Store writes beneath the save layer, so a test can make store and cache disagree before it calls
 * the inventory. The outcome is then read from the store, the item, the log and the two event
 * records.
 */
#include "progression/item_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors.h"
#include "inventory_fixture.h"
#include "support/logged_errors.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Hears both events: the inventory's (with the amount its item shows at the time) and the save
// layer's.
class ItemManagerTest : public InventoryTest {
 protected:
  // The handlers are in place before an inventory exists, so the saves made during creation are
  // counted too.
  ItemManagerTest() {
    ItemManager::OnItemUpdated.Subscribe(nullptr, [this](Item& item) {
      heard.push_back(item.key + "=" + std::to_string(item.GetAmount()));
    });
    ItemSaveData::OnItemUpdated.Subscribe(nullptr, [this](const ItemData&) { ++saved; });
  }
  // Creation saves a record for each missing item, which would otherwise add to the counts a test
  // expects. heard needs no reset, as creation does not announce through the inventory's event.
  ItemManager& Created() {
    ItemManager& inventory = CreateInventory();
    log.Clear();
    saved = 0;
    return inventory;
  }

  std::vector<std::string> heard;
  int saved = 0;
};

TEST_F(ItemManagerTest, AFreshDeviceStoresEveryDefaultAtOnceWithOneWarningPerRecord) {
  ItemManager& inventory = CreateInventory();

  // The listed magnet keeps its place at the front and the items from the five named fields follow
  // it.
  EXPECT_EQ(inventory.Items,
            (std::vector<Item*>{&magnet, &artifact, &coin, &box, &freeRolls, &moves}));
  for (const Item* item : inventory.Items) {
    EXPECT_EQ(Stored(item->key), item->defaultAmount) << item->key;
    EXPECT_EQ(item->GetAmount(), item->defaultAmount) << item->key;
    EXPECT_EQ(log.Count("Data does not exist: " + item->key), 1) << item->key;
  }
  EXPECT_TRUE(log.Contains("Data does not exist: coin", LogLevel::Debug));
  // One save for each of the six items, while the inventory's own event stays silent.
  EXPECT_EQ(saved, 6);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(&inventory.GetEntity().GetScene(), &runtime.Scenes().KeptScene());
}

TEST_F(ItemManagerTest, ARecordAlreadyStoredIsKeptWhateverTheDefault) {
  // The record must be there before activation, since that is when missing ones are filled in. The
  // 7 survives against a default of 100.
  Store("coin", 7);
  ItemManager& inventory = CreateInventory();
  EXPECT_EQ(log.Count("Data does not exist: coin"), 0);
  EXPECT_EQ(inventory.GetItem("coin")->GetAmount(), 7);
  EXPECT_EQ(Stored("coin"), 7);
}

TEST_F(ItemManagerTest, ASecondInventoryGoesAndTheFirstStays) {
  ItemManager& first = CreateInventory();
  // A Ref turns false once its object is destroyed, whereas a plain pointer would dangle after the
  // step below.
  engine::Ref<ItemManager> second(&CreateInventory());
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(second);
  EXPECT_EQ(ItemManager::Instance(), &first);
}

TEST_F(ItemManagerTest, EveryLookUpRefreshesTheSharedAssetFromTheStore) {
  ItemManager& inventory = Created();
  // This bypasses the inventory, so the item still shows the 100 cached at creation until a
  // look-up reads the 42.
  Store("coin", 42);
  EXPECT_EQ(coin.GetAmount(), 100) << "a held reference shows the last cached value";

  Item* found = inventory.GetItem("coin");
  EXPECT_EQ(found, &coin);
  EXPECT_EQ(inventory.GetItem(coin), &coin);
  EXPECT_EQ(coin.GetAmount(), 42);

  Store("coin", 3);
  // The comparison includes equality: 3 held covers 3 but not 4. Both calls see the new 3 although
  // the item last showed 42.
  EXPECT_TRUE(inventory.CanSpend("coin", 3));
  EXPECT_FALSE(inventory.CanSpend(coin, 4));
  EXPECT_EQ(inventory.GetItem("unknown"), nullptr);
}

// The copy comes from Items and the other from the coin field, both under one key. The copy's 999
// is what gets stored, not the 100 of the second. The named fields left null do not stop creation.
TEST_F(ItemManagerTest, AnItemListedTwiceHasOneRecordAndTheFirstEntryAnswers) {
  Item copy = MakeItem("coin", 999);
  engine::Entity& entity = runtime.CreateEntity("inventory");
  entity.SetActive(false);
  ItemManager& inventory = entity.AddComponent<ItemManager>();
  inventory.coin = &coin;
  inventory.Items = {&copy};
  entity.SetActive(true);

  EXPECT_EQ(log.Count("Data does not exist: coin"), 1);
  EXPECT_EQ(Stored("coin"), 999);
  EXPECT_EQ(inventory.GetItem("coin"), &copy);
}

struct AddCase {
  const char* name;
  // GoogleTest finds this when it prints a parameter; without it a failure would show the raw
  // bytes of the struct.
  friend void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }
  int amount;
  int stored;
};

class ItemManagerAddTest : public ItemManagerTest, public ::testing::WithParamInterface<AddCase> {};

// For 25 on a stored 100 the result is 125, where adding to the cached -1 would give 24. The heard
// text carries the new amount, so the item is refreshed before the event is raised.
TEST_P(ItemManagerAddTest, AddsToTheStoredAmountAndAnnouncesTheRefreshedItem) {
  ItemManager& inventory = Created();
  Store("coin", 100);
  coin.SetAmount(-1);  // the cache is not what is added to
  inventory.AddAmount("coin", GetParam().amount);

  EXPECT_EQ(Stored("coin"), GetParam().stored);
  EXPECT_EQ(heard, (std::vector<std::string>{"coin=" + std::to_string(GetParam().stored)}));
  EXPECT_EQ(saved, 1);
}

// A negative amount is added as it is, with no floor at zero: 100 and -150 give -50.
INSTANTIATE_TEST_SUITE_P(Cases, ItemManagerAddTest,
                         ::testing::Values(AddCase{"More", 25, 125}, AddCase{"Nothing", 0, 100},
                                           AddCase{"BelowZero", -150, -50}),
                         [](const auto& test) { return std::string(test.param.name); });

// Creation stored the default of 100, so this is the boundary where the price equals the balance.
TEST_F(ItemManagerTest, SpendingExactlyTheAmountHeldLeavesNothingAndIsAnnounced) {
  ItemManager& inventory = Created();
  inventory.Spend(coin, 100);
  EXPECT_EQ(Stored("coin"), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"coin=0"}));
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(log.ContainsText("Could not spend"));
}

TEST_F(ItemManagerTest, ASpendTheStoredBalanceDoesNotCoverIsRefusedWithItsLogLine) {
  ItemManager& inventory = Created();
  Store("coin", 30);
  coin.SetAmount(1000);  // a stale cache does not pay either
  // One more than the stored 30 is refused despite the cached 1000. The refusal still refreshes
  // the item to 30, but saves and announces nothing.
  inventory.Spend("coin", 31);

  EXPECT_TRUE(log.Contains("Could not spend 31 coin", LogLevel::Warning));
  EXPECT_EQ(Stored("coin"), 30);
  EXPECT_EQ(coin.GetAmount(), 30);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(saved, 0);
}

TEST_F(ItemManagerTest, ARecordThatHoldsNoneOrCannotBeReadStartsAgainFromTheDefault) {
  testing_support::ExpectErrors expectErrors;  // the unreadable record
  ItemManager& inventory = Created();
  // An empty record and an unreadable one both fall back to the default, written back during the
  // look-up. They differ in that the unreadable value alone is quarantined.
  store.Save("coin", nullptr, ItemSaveData::DATA_FILE);
  store.SaveRawForTesting("moves", "\"not a record\"", ItemSaveData::DATA_FILE);

  EXPECT_EQ(inventory.GetItem("coin")->GetAmount(), 100);
  EXPECT_EQ(Stored("coin"), 100);
  EXPECT_EQ(inventory.GetItem("moves")->GetAmount(), 10);
  EXPECT_EQ(Stored("moves"), 10);
  EXPECT_EQ(store.QuarantinedValues().size(), 1u) << "the unreadable record is kept aside";
}

// GetItem answers null for an unknown key, but these three calls throw, even CanSpend, which
// changes nothing.
TEST_F(ItemManagerTest, AKeyTheInventoryDoesNotListFailsEveryChangeAndStoresNothing) {
  ItemManager& inventory = Created();
  EXPECT_THROW(inventory.AddAmount("gems", 5), engine::InvalidOperationError);
  EXPECT_THROW(inventory.Spend("gems", 5), engine::InvalidOperationError);
  EXPECT_THROW(inventory.CanSpend("gems", 5), engine::InvalidOperationError);
  EXPECT_FALSE(store.KeyExists("gems", ItemSaveData::DATA_FILE));
  EXPECT_EQ(saved, 0);
}

}  // namespace
}  // namespace game::testing
