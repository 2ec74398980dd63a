/*
 * Checks what a catalogue row displays and what it hands to the store's buy button. The fixture
 * puts one product in the simulated store and builds a row with its button switched off. The
 * parameterised test passes a bundle to Init and reads the labels, pictures and button back. The
 * last test skips Init and lets a second kind of row set up the same button.
 */
#include "monetisation/shop_item_ui.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "monetisation/shop_item_ui_v2.h"
#include "platform/simulated_purchases.h"

namespace game {
namespace {

// A catalogue row with its labels, pictures and the store's buy button, left off until a bundle
// is given.
class ShopItemUITest : public ::testing::Test {
 protected:
  ShopItemUITest() {
    platform::SimulatedPurchases::Get().SetCatalogue(
        {{"coins_chest", "Chest of coins", "4.99 EUR", 6000}});
    engine::Entity& root = runtime.CreateEntity("Row");
    auto text = [&root](const char* name) {
      return &root.CreateChild(name).AddComponent<engine::Text>();
    };
    auto image = [&root](const char* name) {
      return &root.CreateChild(name).AddComponent<engine::Image>();
    };
    row = &root.AddComponent<ShopItemUI>();
    row->titleText = text("Title");
    row->bonusText = text("Bonus");
    row->amountText = text("Amount");
    row->priceText = text("Price");
    row->iconRenderer = image("Icon");
    row->itemIconRenderer = image("ItemIcon");
    engine::Entity& buy = root.CreateChild("Buy");
    buy.AddComponent<engine::Button>();
    row->purchaseButton = &buy.AddComponent<platform::PurchaseButton>();
    // Starts disabled, so finding it enabled later proves that the row switched it on.
    row->purchaseButton->SetEnabled(false);
    row->icon = "coin_pile";
    row->bonus = "+20%";
  }

  engine::Runtime runtime;
  ShopItemUI* row;
};

struct RowCase {
  const char* name;
  const char* bonusIcon;
  // The expected visibility of both the payout picture and the payout amount.
  bool showsPayout;
};

class ShopItemRowTest : public ShopItemUITest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShopItemRowTest, ShowsTheStoresTitleAndPriceAndThePayoutOnlyBesideABonusIcon) {
  row->bonusIcon = GetParam().bonusIcon;
  // The bundle has no items and its description differs from the store's title, so "Chest of
  // coins" and 6000 can only have come from the catalogue.
  row->Init(ShopItem{"coins_chest", {}, "a chest of coins", nullptr, 0});
  EXPECT_EQ(row->purchaseButton->productId, "coins_chest");
  EXPECT_TRUE(row->purchaseButton->Enabled());
  EXPECT_EQ(row->titleText->text, "Chest of coins");
  EXPECT_EQ(row->priceText->text, "4.99 EUR");
  EXPECT_EQ(row->bonusText->text, "+20%");
  EXPECT_EQ(row->iconRenderer->sprite, "coin_pile");
  EXPECT_EQ(row->itemIconRenderer->Enabled(), GetParam().showsPayout);
  EXPECT_EQ(row->amountText->Enabled(), GetParam().showsPayout);
  // The payout's contents matter only when it is visible; a hidden one is checked for its enabled
  // flag alone.
  if (GetParam().showsPayout) {
    EXPECT_EQ(row->itemIconRenderer->sprite, "coin");
    EXPECT_EQ(row->amountText->text, "6000");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShopItemRowTest,
                         ::testing::Values(RowCase{"WithBonusIcon", "coin", true},
                                           RowCase{"WithoutBonusIcon", "", false}),
                         CaseName{});

TEST_F(ShopItemUITest, TheSecondRowHandsItsProductToTheButtonWhenCreated) {
  engine::Entity& root = runtime.CreateEntity("RowV2");
  // Kept inactive while the fields are filled in, so the product id and the button are in place
  // when activation hands one to the other.
  root.SetActive(false);
  auto& plain = root.AddComponent<ShopItemUIv2>();
  plain.productId = "coins_chest";
  plain.purchaseButton = row->purchaseButton;
  root.SetActive(true);
  // The first row was never given a bundle in this test, so the id on the shared button comes from
  // the second row.
  EXPECT_EQ(row->purchaseButton->productId, "coins_chest");
  EXPECT_TRUE(row->purchaseButton->Enabled());
}

}  // namespace
}  // namespace game
