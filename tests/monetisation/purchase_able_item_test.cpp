/*
 * Tests a button that sells a shop bundle for coins. A press opens a confirmation popup with the
 * price, and only its confirm button makes the purchase, which ends in a notification. The shop
 * fixture records item changes in updates and gives the notification through Shown as title and
 * message joined by a bar. Buttons without a usable product must complain when they start and stay
 * without effect when pressed.
 */
#include "monetisation/purchase_able_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/button.h"
#include "monetisation/shop_fixture.h"
#include "support/logged_errors.h"

namespace game {
namespace {

using testing::ShopTest;

// A priced button for five free rolls at 50 coins.
class PurchaseAbleItemTest : public ShopTest {
 protected:
  PurchaseAbleItemTest() {
    coin.icon = "coin_icon";
    coin.name = "Coins";
    // The price of 50 is half of the 100 coins the player starts with, so a purchase made twice
    // would be affordable and would show.
    ShopItem rolls = Bundle("rolls_for_coins", {{&freeRolls, 5}}, &coin, 50);
    rolls.purchaseText = "5 free rolls";
    shop->shopItems = {rolls};
  }
  PurchaseAbleItem& PricedButton(const std::string& productId) {
    engine::Entity& entity = runtime.CreateEntity("Buy");
    entity.SetActive(false);  // fields first, as the content sets them before the button wakes
    entity.AddComponent<engine::Button>();
    auto& priced = entity.AddComponent<PurchaseAbleItem>();
    priced.productId = productId;
    entity.SetActive(true);
    // The button checks its product on its first frame, so the frame is part of the setup and its
    // messages are already logged on return.
    Frames(1);
    return priced;
  }
  // No test assigns purchaseButton; the component has to find the Button that was added to its
  // entity before it.
  static void Press(PurchaseAbleItem& priced) { priced.purchaseButton->onClick.Invoke(); }
};

TEST_F(PurchaseAbleItemTest, AConfirmedPurchasePaysAndGrantsOnceAndSaysSo) {
  PurchaseAbleItem& priced = PricedButton("rolls_for_coins");
  Press(priced);
  ConfirmationPopup* confirmation = OpenConfirmation();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->headerTextUI->text, "Purchase");
  EXPECT_EQ(confirmation->confirmationTextUI->text, "Continue purchase?");
  EXPECT_EQ(confirmation->costTextUI->text, "50");
  EXPECT_EQ(confirmation->spriteRenderer->sprite, "coin_icon");
  confirmation->confirmButton->onClick.Invoke();
  // A second press on the same popup must not buy again.
  confirmation->confirmButton->onClick.Invoke();
  Frames(2);
  // Payment comes before the grant: 100 - 50 leaves 50 coins, and 3 + 5 makes 8 rolls. A repeated
  // purchase would add two more entries.
  EXPECT_EQ(updates, (std::vector<std::string>{"coin 50", "free_rolls 8"}));
  // The titled message comes first; the plain one is dropped while it shows.
  EXPECT_EQ(Shown(), "Purchase successful|Added 5 free rolls to your inventory!");
}

TEST_F(PurchaseAbleItemTest, OneCoinShortChangesNothingAndSaysWhatThePriceNeedsAndWhatIsHeld) {
  Store("coin", 49);
  PurchaseAbleItem& priced = PricedButton("rolls_for_coins");
  Press(priced);
  // The popup opens even though the coins do not suffice; the amount is judged only on confirming.
  ASSERT_NE(OpenConfirmation(), nullptr);
  OpenConfirmation()->confirmButton->onClick.Invoke();
  // No update at all, which also rules out coins being taken and then given back.
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(Amount(coin), 49);
  EXPECT_EQ(Amount(freeRolls), 3);
  EXPECT_EQ(Shown(), "Purchase failed|Not enough coins: 50 needed, 49 held.");
}

// A product id the button cannot sell, with the message and level it should log.
struct UnusableCase {
  const char* name;
  const char* productId;
  const char* logged;
  engine::LogLevel level;
};

class UnusableButtonTest : public PurchaseAbleItemTest,
                           public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableButtonTest, SaysWhyOnItsFirstFrameAndAsksForNothing) {
  testing_support::ExpectErrors expectErrors;  // an unknown product is an error
  PurchaseAbleItem& priced = PricedButton(GetParam().productId);
  // Checked before the press, so the message must come from the button's start and not from being
  // used.
  EXPECT_TRUE(log.Contains(GetParam().logged, GetParam().level));
  Press(priced);
  EXPECT_EQ(popups->OpenPopupEntity(), nullptr);
  EXPECT_TRUE(updates.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnusableButtonTest,
                         ::testing::Values(UnusableCase{"NoProductId", "", "No product ID entered",
                                                        engine::LogLevel::Warning},
                                           UnusableCase{"UnknownProduct", "gold_for_coins",
                                                        "PRODUCT WITH ID gold_for_coins NOT FOUND",
                                                        engine::LogLevel::Error}),
                         CaseName{});

}  // namespace
}  // namespace game
