/*
 * Tests how the shop manager turns a purchase into items, both for real money and for coins. A
 * real purchase runs from the buy button through the simulated store, whose Confirm stands for the
 * player paying, to a ShopListener that passes the product on to the shop. Coin purchases call
 * ProcessItemPurchase directly with a bundle. Either way the bundle is looked up by id among the
 * shop's items, and nothing may be granted or paid if it is missing.
 */
#include "monetisation/purchase_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/button.h"
#include "monetisation/shop_fixture.h"
#include "monetisation/shop_listener.h"
#include "platform/purchase_button.h"
#include "support/logged_errors.h"

namespace game {
namespace {

using testing::ShopTest;

class PurchaseManagerTest : public ShopTest {
 protected:
  // A catalogue row's buy button, bound to a shop listener as the content binds them.
  platform::PurchaseButton& BuyButton(const std::string& productId) {
    engine::Entity& row = runtime.CreateEntity("Row");
    // The engine button is added before the purchase button, which reacts to its clicks.
    row.AddComponent<engine::Button>();
    auto& buy = row.AddComponent<platform::PurchaseButton>();
    buy.productId = productId;
    auto& listener = row.AddComponent<ShopListener>();
    // The lambda refers to the listener, which sits on the same row as the button, so both live
    // and end together.
    buy.onPurchaseComplete.AddContentListener(
        &listener,
        [&listener](const platform::Product& product) { listener.OnPurchaseComplete(product); });
    return buy;
  }
};

TEST_F(PurchaseManagerTest, ARealMoneyBundleGrantsItsItemsInOrderTitledByTheStore) {
  shop->shopItems = {Bundle("starter_pack", {{&coin, 100}, {&freeRolls, 3}})};
  // Opened only to check that a successful purchase closes the popup that was in front.
  engine::Entity* open = popups->OpenPopup(&plainPopup, false);
  ASSERT_NE(open, nullptr);
  platform::PurchaseButton& buy = BuyButton("starter_pack");
  buy.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(updates.empty()) << "nothing is granted before the player pays";
  purchases.Confirm();
  // 100 held plus 100 bought gives 200 coins, then 3 plus 3 gives 6 rolls, in the order the bundle
  // lists them.
  EXPECT_EQ(updates, (std::vector<std::string>{"coin 200", "free_rolls 6"}));
  EXPECT_EQ(Shown(), "Purchase successful|Added Starter pack to your inventory!");
  EXPECT_TRUE(open->GetComponent<CustomPopup>()->IsClosing());
  purchases.Confirm();  // a second answer to the same purchase
  // Granting again would make it 300.
  EXPECT_EQ(Amount(coin), 200);
}

TEST_F(PurchaseManagerTest, AProductWithoutABundleGrantsNothingAndSaysSo) {
  testing_support::ExpectErrors expectErrors;  // the missing product
  shop->shopItems = {Bundle("starter_pack", {{&coin, 100}})};
  // The store sells this product, but the shop lists only starter_pack, so the gap shows up after
  // the player has confirmed.
  BuyButton("rolls_pack").GetComponent<engine::Button>()->onClick.Invoke();
  purchases.Confirm();
  EXPECT_TRUE(updates.empty());
  EXPECT_TRUE(
      log.Contains("Purchase of rolls_pack went wrong! No product found", engine::LogLevel::Error));
  EXPECT_EQ(Shown(), "none");
}

TEST_F(PurchaseManagerTest, OfTwoBundlesWithOneIdTheFirstIsGranted) {
  shop->shopItems = {Bundle("starter_pack", {{&coin, 100}}),
                     Bundle("starter_pack", {{&freeRolls, 3}})};
  // The two bundles share an id, so the address is compared to tell which one was found.
  EXPECT_EQ(shop->FindShopItem("starter_pack"), &shop->GetShopItems()[0]);
  EXPECT_TRUE(shop->ProcessItemPurchase(*purchases.FindProduct("starter_pack")));
  // A single entry: the rolls of the second bundle must not be added to the coins of the first.
  EXPECT_EQ(updates, std::vector<std::string>{"coin 200"});
}

// Bundles of five free rolls bought with coins; the player holds 100 coins and 3 rolls.
struct CoinPurchaseCase {
  const char* name;
  int coinsHeld;
  int price;
  const char* listedAs;  // the id the manager lists the bundle under
  bool bought;
  int coinsAfter;
  int rollsAfter;
};

class CoinPurchaseTest : public PurchaseManagerTest,
                         public ::testing::WithParamInterface<CoinPurchaseCase> {};

TEST_P(CoinPurchaseTest, PaysOnlyForABundleItGrants) {
  const CoinPurchaseCase& c = GetParam();
  Store("coin", c.coinsHeld);
  ShopItem bundle = Bundle("rolls_for_coins", {{&freeRolls, 5}}, &coin, c.price);
  // A copy, so the bundle offered for purchase and the one the shop lists are separate objects
  // that have to be matched by id.
  ShopItem listed = bundle;
  listed.id = c.listedAs;
  shop->shopItems = {listed};
  EXPECT_EQ(shop->ProcessItemPurchase(bundle), c.bought);
  EXPECT_EQ(Amount(coin), c.coinsAfter);
  EXPECT_EQ(Amount(freeRolls), c.rollsAfter);
  EXPECT_FALSE(log.ContainsText("Could not spend")) << "asked before spending";
}

// ExactlyCovered shows that a price equal to the coins held is enough, leaving 0; one coin less
// refuses the purchase and leaves 49 coins and 3 rolls.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinPurchaseTest,
    ::testing::Values(CoinPurchaseCase{"Covered", 100, 50, "rolls_for_coins", true, 50, 8},
                      CoinPurchaseCase{"ExactlyCovered", 50, 50, "rolls_for_coins", true, 0, 8},
                      CoinPurchaseCase{"OneCoinShort", 49, 50, "rolls_for_coins", false, 49, 3}),
    CaseName{});

TEST_F(PurchaseManagerTest, ABundleListedUnderAnotherIdIsReportedAndCostsNothing) {
  testing_support::ExpectErrors expectErrors;  // the missing product
  ShopItem bundle = Bundle("rolls_for_coins", {{&freeRolls, 5}}, &coin, 50);
  // The same items at the same price under another id, so only the id can cause the refusal.
  shop->shopItems = {Bundle("rolls_for_gems", {{&freeRolls, 5}}, &coin, 50)};
  EXPECT_FALSE(shop->ProcessItemPurchase(bundle));
  EXPECT_TRUE(log.Contains("Purchase of rolls_for_coins went wrong! No product found",
                           engine::LogLevel::Error));
  // The player could afford the price, so an empty list proves that the lookup comes before any
  // coins are spent.
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(Shown(), "none");
}

}  // namespace
}  // namespace game
