/*
 * Checks the simple end screens: the listener opens a popup, and its continue component sells
 * revivals for coins, then for an interstitial, while a timer of ten seconds leads back to the
 * home scene. The popup is built from a template that reads the fixture's fields, so a test sets
 * coins and earlier restarts before it shows the loss. Results are read from the wallet, the
 * health and the list of loaded scenes. A table covers the label and state of the coin button.
 */
#include "goals/continue_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "goals/ad_buttons.h"
#include "goals/run_end_scene.h"
#include "goals/ui_listener.h"

namespace game::testing {
namespace {

// The simple end screens: a listener whose lost screen carries the continue and its buttons.
class EndScreenTest : public RunEndScene {
 protected:
  // Health starts at zero, as after a lost run, so a successful continue shows up as health coming
  // back.
  EndScreenTest() {
    engine::Entity& entity = runtime.CreateEntity("listener");
    listener = &entity.AddComponent<UIListener>();
    listener->gameLostPrefab = &screenTemplate;
    listener->gameWonPrefab = &bareTemplate;
    health->SetHealth(0, 0);
  }
  // The inventory is changed by amounts, so the difference is added: going from 0 to 1000 adds
  // 1000, and a lower target adds a negative amount.
  void SetCoins(int amount) { ItemManager::Instance()->AddAmount(coin, amount - Amount(coin)); }
  // Shows the lost screen and steps until it is open.
  ContinueLevel& ShowLoss(GameData data = {}) {
    // The popup opens over some frames, hence the 0.2 seconds. The reference returned belongs to
    // the popup entity and is good only while that exists.
    listener->ShowLossScreen(data);
    Seconds(0.2f);
    engine::Entity* open = UIManager::Instance()->OpenPopupEntity();
    EXPECT_NE(open, nullptr);
    return *open->GetComponent<ContinueLevel>();
  }

  // The builder runs when the screen is created, not here, so it picks up the values costs and
  // restartsTaken have at that time.
  engine::EntityTemplate screenTemplate{
      "EndScreen", [this](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<CustomPopup>();
        auto& continuing = root.AddComponent<ContinueLevel>();
        continuing.restartCost = costs;
        continuing.restarts = restartsTaken;
        auto& buttons = root.AddComponent<AdButtons>();
        buttons.coinTextFormat = "{0} coins";
        buttons.coinText = &root.CreateChild("coins").AddComponent<engine::Text>();
        buttons.coinButton = &root.CreateChild("coinButton");
        buttons.coinButton->AddComponent<engine::Button>();
        buttons.coinButtonText = &root.CreateChild("label").AddComponent<engine::Text>();
        // A placeholder that stays visible when no paid continue is offered, which lets the table
        // tell "left alone" from "rewritten".
        buttons.coinButtonText->text = "authored";
        buttons.continueLevel = &continuing;
      }};
  // Has no CustomPopup, the one thing the listener needs to open it as a popup.
  engine::EntityTemplate bareTemplate{
      "Bare", [](engine::Entity& root) { root.AddComponent<engine::RectTransform>(); }};
  std::vector<int> costs{100, 200};
  int restartsTaken = 0;
  UIListener* listener = nullptr;
};

// Two continues cost 100 + 200, leaving 700 of 1000. The third finds the list used up, reports -1
// and takes no coins, but asks for an interstitial instead. The screen's "7 coins" is the run's
// own count, not the wallet.
TEST_F(EndScreenTest, CoinContinuesFollowThePriceListThenFallBackToTheInterstitial) {
  SetCoins(1000);
  GameData run;
  run.Coins = 7;
  ContinueLevel& continuing = ShowLoss(run);
  EXPECT_EQ(UIManager::Instance()->OpenPopupEntity()->GetComponent<AdButtons>()->coinText->text,
            "7 coins");
  std::vector<int> prices;
  for (int i = 0; i < 3; ++i) {
    prices.push_back(continuing.NextCoinCost());
    continuing.ContinueByCoins();
  }
  EXPECT_EQ(prices, (std::vector<int>{100, 200, -1}));
  EXPECT_EQ(Amount(coin), 700);
  EXPECT_EQ(health->currentHealth, 3);
  EXPECT_TRUE(health->invulnerable);

  // Emptied again so that the 3 read below can only come from the finished ad.
  health->SetHealth(0, 0);
  Frames(3);  // the interstitial becomes ready and shows
  ads.Finish();
  EXPECT_EQ(health->currentHealth, 3);
}

// With 50 coins against a price of 100 nothing is spent, no restart is counted, and the timer home
// keeps running.
TEST_F(EndScreenTest, ARefusedCoinContinueChangesNothing) {
  SetCoins(50);
  ContinueLevel& continuing = ShowLoss();
  continuing.ContinueByCoins();
  EXPECT_EQ(continuing.restarts, 0);
  EXPECT_EQ(health->currentHealth, 0);
  EXPECT_EQ(Amount(coin), 50);
  EXPECT_TRUE(log.ContainsText("Could not spend 100 coin"));
  Seconds(10);  // the return home still stands
  Frames(10);
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
}

TEST_F(EndScreenTest, LeftAloneTheEndScreenGoesHomeAfterTenSeconds) {
  ShowLoss();
  // ShowLoss already used 0.2 seconds: 9.9 have passed here, just short of ten, and 10.3 after the
  // next wait. The extra frames let the scene load finish.
  Seconds(9.7f);
  EXPECT_TRUE(loaded.empty());
  Seconds(0.4f);
  Frames(10);
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
}

TEST_F(EndScreenTest, AContinueCancelsTheReturnHome) {
  SetCoins(1000);
  ShowLoss().ContinueByCoins();
  Seconds(12);
  EXPECT_TRUE(loaded.empty());
}

TEST_F(EndScreenTest, AScreenWithoutAPopupWidgetShowsNothingForTheRestOfTheLevel) {
  // The failed win screen still holds the end screen, so the loss after it is refused too,
  // although its own template is complete.
  listener->ShowWinScreen({});
  EXPECT_TRUE(listener->IsEndScreenHeld());
  listener->ShowLossScreen({});
  Seconds(1);
  EXPECT_EQ(UIManager::Instance()->OpenPopupEntity(), nullptr);
}

struct ButtonCase {
  std::string name;
  int restarts;
  int coins;
  std::string text;
  bool interactable;
};

class AdButtonsTest : public EndScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AdButtonsTest, OffersTheNextPaidContinueOnlyWhenTheCoinsCoverIt) {
  // Must be set before ShowLoss, which builds the screen from it.
  restartsTaken = GetParam().restarts;
  SetCoins(GetParam().coins);
  ShowLoss();
  auto* buttons = UIManager::Instance()->OpenPopupEntity()->GetComponent<AdButtons>();
  EXPECT_EQ(buttons->coinButtonText->text, GetParam().text);
  EXPECT_EQ(buttons->coinButton->GetComponent<engine::Button>()->interactable,
            GetParam().interactable);
}

// With no restart taken the price is 100, which 150 covers; after one it is 200, which 50 does
// not; after two the list is exhausted, so even 5000 coins buy nothing.
INSTANTIATE_TEST_SUITE_P(Table, AdButtonsTest,
                         ::testing::Values(ButtonCase{"FirstAffordable", 0, 150, "PAY 100 COINS",
                                                      true},
                                           ButtonCase{"SecondTooDear", 1, 50, "authored", false},
                                           ButtonCase{"NoneLeft", 2, 5000, "authored", false}),
                         CaseName());

}  // namespace
}  // namespace game::testing
