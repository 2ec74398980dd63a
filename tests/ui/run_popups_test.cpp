/*
 * Plays runs to their end in a shared scene and checks the popups around a run, along with the
 * coin counter. A test sets coins or goals, ends the run, fetches the open popup and calls the
 * methods behind its buttons. Ads are finished or skipped by hand, and time moves only when a test
 * steps it. Outcomes are read from the popup's texts, the inventory, the recorded events and the
 * list of loaded scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "goals/run_end_scene.h"
#include "track/blocker_info.h"
#include "ui/game_start_popup.h"
#include "ui/reward_display.h"

namespace game::testing {
namespace {

class RunPopupsTest : public RunEndScene {
 protected:
  RunPopupsTest() {
    // Records the kind of each continue in order, so tests can check how many there were as well
    // as which.
    GameLostPopup::OnContinue.Subscribe(nullptr,
                                        [this](ContinueType type) { continues.push_back(type); });
    TimeController::OnEnd.Subscribe(nullptr, [this] { ++ends; });
  }
  GameLostPopup& Lose() {
    EndRun(0, 0, nullptr);
    GameLostPopup* lost = OpenPopup<GameLostPopup>();
    // ASSERT_NE needs a function returning void, so this one, which returns a reference, uses
    // EXPECT_NE.
    EXPECT_NE(lost, nullptr);
    return *lost;
  }
  void SetCoins(int amount) {
    ItemManager& inventory = *ItemManager::Instance();
    // The inventory takes a change, not a total, so the difference is added. Going from 7 coins to
    // 3 adds -4.
    inventory.AddAmount(coin, amount - Amount(coin));
  }
  // Until the popup has shrunk away and the track driver's countdown has revived the runner.
  void LetTheRunGoOn() { Seconds(3.5f); }

  std::vector<ContinueType> continues;
  int ends = 0;
};

TEST_F(RunPopupsTest, TheCountdownLeftAloneEndsTheClockAndLeavesTheLevel) {
  GameLostPopup& lost = Lose();
  // The first text is read before any time passes. Four steps of one second then give "4" down to
  // "1".
  std::vector<std::string> shown{lost.timerText->text};
  for (int second = 1; second < 5; ++second) {
    Seconds(1);
    shown.push_back(lost.timerText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(ends, 0);
  // The total is now 5.1 s. The extra tenth carries the clock past 5 s whatever rounding the frame
  // times bring.
  Seconds(1.1f);
  EXPECT_EQ(ends, 1);
  // The end of the clock comes first and the scene change follows within these frames. The exact
  // list also shows that Home is loaded just once.
  Frames(10);
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
}

TEST_F(RunPopupsTest, EachCoinContinueDoublesThePriceForTheRestOfTheRun) {
  // 500 + 1000 + 2000 = 3500, so three continues can be paid and 100 coins are left.
  SetCoins(3600);
  std::vector<std::string> prices;
  for (int lossCount = 0; lossCount < 3; ++lossCount) {
    GameLostPopup& lost = Lose();
    // Read before paying, since paying is what raises the price for the next loss.
    prices.push_back(lost.coinsButtonText->text);
    lost.ContinueByCoins();
    EXPECT_FALSE(lost.IsCountingDown());
    LetTheRunGoOn();
    // The old popup must be gone here, or the next Lose() could pick it up instead of a new one.
    EXPECT_EQ(OpenPopup<GameLostPopup>(), nullptr);
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"PAY 500", "PAY 1000", "PAY 2000"}));
  EXPECT_EQ(Amount(coin), 100);
  EXPECT_EQ(continues, std::vector<ContinueType>(3, ContinueType::COIN));
  EXPECT_EQ(health->currentHealth, 2);  // the track driver's resume with health reset
  EXPECT_EQ(health->currentShield, 1);
}

TEST_F(RunPopupsTest, CoinsOneShortShowTheAlertAndTheCountdownGoesOn) {
  // One coin less than the first price of 500.
  SetCoins(499);
  GameLostPopup& lost = Lose();
  lost.ContinueByCoins();
  ASSERT_NE(NotificationHandler::Instance()->Notification(), nullptr);
  EXPECT_TRUE(lost.IsCountingDown());
  EXPECT_TRUE(continues.empty());
  // A refused payment has no side effects: the coins stay, and the price is not doubled for a
  // later try.
  EXPECT_EQ(Amount(coin), 499);
  EXPECT_EQ(Settings::Instance()->GetCoinsToRestart(), 500);
  Seconds(1);
  EXPECT_EQ(lost.timerText->text, "4");
}

TEST_F(RunPopupsTest, AnAdContinueResumesWhenWatchedAndLeavesWhenSkipped) {
  // This reference is good only while the popup lives, so it is not touched after LetTheRunGoOn().
  GameLostPopup& watched = Lose();
  watched.ContinueByAd();
  EXPECT_FALSE(watched.IsCountingDown());
  Frames(3);
  ads.Finish();
  LetTheRunGoOn();
  EXPECT_EQ(OpenPopup<GameLostPopup>(), nullptr);
  EXPECT_EQ(finished->watchedAds, 1);

  Lose().ContinueByAd();
  Frames(3);
  ads.Skip();
  Frames(10);
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
  // The skipped ad is recorded as well, so an AD continue does not by itself mean that an ad was
  // watched.
  EXPECT_EQ(continues, std::vector<ContinueType>(2, ContinueType::AD));
}

TEST_F(RunPopupsTest, AWatchedAdDoublesTheWonRewardsOnceAndTurnsItsButtonOff) {
  goalController->requirements = {Goal(10.5f, true, true), Goal(20, true, true)};
  EndRun(7, 120, &goalController->requirements);
  GameWonPopup* won = OpenPopup<GameWonPopup>();
  ASSERT_NE(won, nullptr);
  // Taken once the popup is open, so the difference below covers the doubling alone: 150 more,
  // while the popup shows the total of 300.
  const float xpBefore = StoredXP();
  // The second round repeats the whole sequence, yet the coins end at 14, twice the run's 7.
  // Doubling therefore works just once for a popup.
  for (int ad = 0; ad < 2; ++ad) {
    won->DoubleRewards();
    Frames(3);
    ads.Finish();
    Frames(1);
  }
  EXPECT_EQ(Texts(won->rewardTransform.Get()), (std::vector<std::string>{"300", "14", "10"}));
  EXPECT_FLOAT_EQ(StoredXP() - xpBefore, 150);
  EXPECT_EQ(Amount(coin), 14);
  EXPECT_EQ(Amount(artifact), 10);
  EXPECT_FALSE(won->doubleRewardsButton->interactable);
}

TEST_F(RunPopupsTest, ASkippedAdOnTheWonPopupPaysNothing) {
  goalController->requirements = {Goal(1, true, true)};
  EndRun(7, 0, &goalController->requirements);
  GameWonPopup* won = OpenPopup<GameWonPopup>();
  ASSERT_NE(won, nullptr);
  won->DoubleRewards();
  Frames(3);
  ads.Skip();
  Frames(1);
  // The 7 coins of the run itself stay paid. The button also stays on, so the player can try
  // another ad.
  EXPECT_EQ(Amount(coin), 7);
  EXPECT_FALSE(won->HasDoubled());
  EXPECT_TRUE(won->doubleRewardsButton->interactable);
}

TEST_F(RunPopupsTest, TheStartPopupShowsLevelGoalsAndObstaclesAndStartsTheClock) {
  engine::EntityTemplate startTemplate{
      "Start", [this](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<GameStartPopup>();
        popup.levelText = &root.CreateChild("level").AddComponent<engine::Text>();
        popup.requirementParent = &root.CreateChild("goals");
        popup.obstacleParent = &root.CreateChild("obstacles");
        // Goals and obstacles share one row template, which is why the obstacle is read back as a
        // RequirementUI below.
        popup.requirementPrefab = &goalRow;
        popup.obstaclePrefab = &goalRow;
      }};
  BlockerInfo rock;
  rock.icon = "rock";
  int starts = 0;
  TimeController::OnStart.Subscribe(nullptr, [&starts] { ++starts; });
  GameStartPopup* popup = GameStartPopup::Open(&startTemplate, 5, {Goal(1, false, false)}, {&rock});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->levelText->text, "5");
  ASSERT_EQ(popup->requirementParent->ChildCount(), 1);
  ASSERT_EQ(popup->obstacleParent->ChildCount(), 1);
  auto* obstacle = popup->obstacleParent->GetChild(0).GetComponent<RequirementUI>();
  EXPECT_EQ(obstacle->reqImage->sprite, "rock");
  // An obstacle is nothing to fulfil, so the row's success icon has to be switched off for it.
  EXPECT_FALSE(obstacle->requirementSuccessfullIcon->GetEntity().ActiveSelf());
  popup->StartGame();
  EXPECT_EQ(starts, 1);
}

struct CounterCase {
  std::string name;
  int amount;
  std::string text;
  bool holderShown;
};

class RewardDisplayTest : public RunPopupsTest, public ::testing::WithParamInterface<CounterCase> {
 protected:
  // A coin counter with its text and holder, shown.
  RewardDisplay& MakeCounter() {
    engine::Entity& entity = runtime.CreateEntity("counter");
    // Inactive while it is wired: the counter reads the amount when it is activated, and by then
    // needs its item, text and holder.
    entity.SetActive(false);
    auto& display = entity.AddComponent<RewardDisplay>();
    display.item = &coin;
    display.rewardText = &entity.CreateChild("text").AddComponent<engine::Text>();
    display.textHolder = &entity.CreateChild("holder");
    entity.SetActive(true);
    return display;
  }
};

TEST_P(RewardDisplayTest, ShowsTheAmountAndTheHolderOnlyAboveZero) {
  SetCoins(GetParam().amount);
  RewardDisplay& display = MakeCounter();
  EXPECT_EQ(display.rewardText->text, GetParam().text);
  EXPECT_EQ(display.textHolder->ActiveSelf(), GetParam().holderShown);

  ItemManager::Instance()->AddAmount(artifact, 9);  // another item changes nothing
  EXPECT_EQ(display.rewardText->text, GetParam().text);
  // From 0 the text becomes "2" and the holder appears; from 3 it becomes "5". The entity is not
  // shown again in between, so the change must arrive through the inventory.
  ItemManager::Instance()->AddAmount(coin, 2);
  EXPECT_EQ(display.rewardText->text, std::to_string(GetParam().amount + 2));
  EXPECT_TRUE(display.textHolder->ActiveSelf());
}

TEST_P(RewardDisplayTest, ShownAgainAfterBeingHiddenItShowsTheAmountNotTheOldOne) {
  // 7 differs from both amounts in the table, so a text left over from before hiding would be
  // noticed.
  SetCoins(7);
  RewardDisplay& display = MakeCounter();
  engine::Entity& entity = display.GetEntity();
  entity.SetActive(false);  // hidden, and so deaf to the inventory, while the amount changes
  SetCoins(GetParam().amount);
  entity.SetActive(true);
  EXPECT_EQ(display.rewardText->text, GetParam().text);
  EXPECT_EQ(display.textHolder->ActiveSelf(), GetParam().holderShown);
}

// Both parameterised tests run for each row, which makes four runs.
INSTANTIATE_TEST_SUITE_P(Table, RewardDisplayTest,
                         ::testing::Values(CounterCase{"Empty", 0, "0", false},
                                           CounterCase{"Some", 3, "3", true}),
                         CaseName());

}  // namespace
}  // namespace game::testing
