/*
 * Checks the static save layer with no inventory created. Tests change records through SetItem,
 * AddItem and Spend, read the store back, and compare the records announced by OnItemUpdated.
 * Amounts seeded with Store go beneath that layer, so they do not appear in written.
 */
#include "progression/item_save_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "inventory_fixture.h"

namespace game::testing {
namespace {

class ItemSaveDataTest : public InventoryTest {
 protected:
  ItemSaveDataTest() {
    ItemSaveData::OnItemUpdated.Subscribe(
        nullptr, [this](const ItemData& data) { written.push_back(data); });
  }
  std::vector<ItemData> written;
};

TEST_F(ItemSaveDataTest, AMissingKeyIsReportedAndAStoredOneIsNot) {
  EXPECT_FALSE(ItemSaveData::Exists("coin"));
  EXPECT_TRUE(log.Contains("Data does not exist: coin", engine::LogLevel::Debug));
  ItemSaveData::SetItem({"coin", 4});
  log.Clear();
  EXPECT_TRUE(ItemSaveData::Exists("coin"));
  EXPECT_FALSE(log.ContainsText("Data does not exist"));
  EXPECT_EQ(ItemSaveData::GetItem("coin"), (ItemData{"coin", 4}));
  EXPECT_EQ(written, (std::vector<ItemData>{{"coin", 4}}));
}

// The last two arguments are multiplied: 10 stored plus 3 times 4 plus 1 times 1 makes 23. The 500
// in the record passed plays no part.
TEST_F(ItemSaveDataTest, AddingStartsFromTheStoredAmountNotTheRecordPassed) {
  Store("coin", 10);
  ItemSaveData::AddItem(ItemData{"coin", 500}, 3, 4);
  ItemSaveData::AddItem("coin", 1, 1);
  EXPECT_EQ(Stored("coin"), 23);
  ItemSaveData::AddItem("artifact", 2, 1);
  EXPECT_EQ(Stored("artifact"), 2) << "no record counts as 0";
  EXPECT_EQ(written.back(), (ItemData{"artifact", 2}));
}

// The passed record supplies the key: its 1000 cannot pay 11 from a stored 10, and its 0 does not
// block spending exactly 10.
TEST_F(ItemSaveDataTest, SpendingTakesOffTheStoredAmountOnlyWhenItCovers) {
  Store("coin", 10);
  ItemSaveData::Spend(ItemData{"coin", 1000}, 11);
  EXPECT_EQ(Stored("coin"), 10);
  EXPECT_TRUE(written.empty());
  ItemSaveData::Spend(ItemData{"coin", 0}, 10);
  EXPECT_EQ(Stored("coin"), 0);
  EXPECT_EQ(written, (std::vector<ItemData>{{"coin", 0}}));
}

TEST_F(ItemSaveDataTest, TheRecordIsStoredAsItsKeyAndAmount) {
  ItemSaveData::SetItem({"coin", 12});
  // The file name is spelled out instead of using DATA_FILE, so changing the constant, which would
  // leave existing saves behind, fails here.
  EXPECT_EQ(store.Load("coin", "rewards"), (nlohmann::json{{"key", "coin"}, {"amount", 12}}));
}

}  // namespace
}  // namespace game::testing
