/*
 * Plays the dice popup from payment to the moves a roll adds. The fixture builds the popup from a
 * template, and Open shows it and subscribes to the die, so a test can count starts and collect
 * results while it steps time. The central rule, checked from several sides, is that the moves
 * held equal the starting 10 plus the sum of the results, however a roll was paid for or ended.
 * The last tests cover the separate dice offer button: its labels and its one-click lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "monetisation/ad_player.h"
#include "platform/simulated_ads.h"
#include "popup_fixture.h"
#include "progression/dice_button.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_ui.h"
#include "ui/custom_popup.h"

namespace game::testing {
namespace {

using engine::Entity;

// The dice popup: roll and ad buttons, a die of 1 to 6 showing five faces per roll as a number,
// and both labels; coins and free rolls as each test gives them.
class DiceTest : public PopupTest {
 protected:
  DiceTest() {
    CreateInventory();
    Give(freeRolls, 0);
    Give(coin, 0);
  }

  // Has to run before Click and before any use of the die, since it fills both pointers. Balances
  // are given beforehand so that the popup opens with them.
  DiceUI& Open() {
    Entity* popup = popups->OpenPopup(&diceTemplate, false);
    EXPECT_NE(popup, nullptr);
    dice = popup->GetComponent<DiceUI>();
    die = dice->diceRoll.Get();
    // Subscribed after opening, so only rolls made from here on are counted.
    die->OnStartRoll.Subscribe(nullptr, [this] { ++starts; });
    die->OnStopRoll.Subscribe(nullptr, [this](int result) { results.push_back(result); });
    return *dice;
  }
  void Click() { dice->confirmButton->onClick.Invoke(); }
  // The moves a test expects to have gained, whatever faces came up, which spares the tests from
  // fixing the random numbers.
  int ResultsTotal() const {
    int total = 0;
    for (int result : results) total += result;
    return total;
  }
  void ExpectFaces() const {
    for (int result : results) {
      EXPECT_GE(result, 1);
      EXPECT_LE(result, 6);
    }
  }

  DiceUI* dice = nullptr;
  DiceRollUI* die = nullptr;
  int starts = 0;
  std::vector<int> results;
  // Wires a complete popup each time it is opened, so no scene file is needed and no state carries
  // over between popups.
  engine::EntityTemplate diceTemplate{
      "DicePopup", [](Entity& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<CustomPopup>();
        auto& popup = root.AddComponent<DiceUI>();
        popup.confirmButton = &root.CreateChild("roll").AddComponent<engine::Button>();
        popup.adButton = &root.CreateChild("ad").AddComponent<engine::Button>();
        Entity& dieEntity = root.CreateChild("die");
        auto& rolling = dieEntity.AddComponent<DiceRollUI>();
        rolling.image = &dieEntity.AddComponent<engine::Image>();
        rolling.diceText = &dieEntity.CreateChild("face").AddComponent<engine::Text>();
        // Five faces a tenth of a second apart make a roll of half a second, so the tests that run
        // for a full second see it end.
        rolling.rolls = 5;
        popup.diceRoll = &rolling;
        popup.freeRollsRemainingText = &root.CreateChild("free").AddComponent<engine::Text>();
        popup.rollCostText = &root.CreateChild("cost").AddComponent<engine::Text>();
      }};
};

TEST_F(DiceTest, ThePopupShowsTheLowestFaceAndThePrice) {
  Open();
  EXPECT_EQ(die->diceText->text, "1");
  EXPECT_EQ(dice->freeRollsRemainingText->text, "Free Rolls Remaining: NONE");
  EXPECT_EQ(dice->rollCostText->text, "1");
  EXPECT_TRUE(dice->confirmButton->interactable);
}

struct PaymentCase {
  const char* name;
  int freeRolls, coins;
  // Balances right after the click, while the roll is still running: payment is taken at the start
  // and not with the result.
  int freeRollsAfter, coinsAfter;
  bool rolls;
  // The labels too are read right after the click, so they must already show what is left.
  const char* freeLabel;
  const char* costLabel;
};

class PaymentTest : public DiceTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTest, AFreeRollFirstCoinsOtherwiseNeitherNothing) {
  const PaymentCase& paid = GetParam();
  Give(freeRolls, paid.freeRolls);
  Give(coin, paid.coins);
  Open();
  Click();
  EXPECT_EQ(Held(freeRolls), paid.freeRollsAfter);
  EXPECT_EQ(Held(coin), paid.coinsAfter);
  EXPECT_EQ(starts, paid.rolls ? 1 : 0);
  EXPECT_EQ(dice->confirmButton->interactable, !paid.rolls) << "no second roll while one runs";
  EXPECT_EQ(dice->adButton->interactable, !paid.rolls);
  EXPECT_EQ(dice->freeRollsRemainingText->text, paid.freeLabel);
  EXPECT_EQ(dice->rollCostText->text, paid.costLabel);
  // Outlasts the roll, after which both buttons must be usable again.
  Seconds(1);
  EXPECT_EQ(results.size(), paid.rolls ? 1u : 0u);
  // Covers the unpaid case as well: without results the total is 0 and the moves stay at 10.
  EXPECT_EQ(Held(moves), 10 + ResultsTotal());
  EXPECT_TRUE(dice->confirmButton->interactable);
  EXPECT_TRUE(dice->adButton->interactable);
}

// With one free roll and 5 coins the free roll goes first and the coins stay at 5. The cost label
// reads FREE only while another free roll remains, so using the last one brings back the price of
// 1.
INSTANTIATE_TEST_SUITE_P(
    Balances, PaymentTest,
    ::testing::Values(PaymentCase{"FreeRolls", 2, 0, 1, 0, true, "Free Rolls Remaining: 1", "FREE"},
                      PaymentCase{"FreeRollBeforeCoins", 1, 5, 0, 5, true,
                                  "Free Rolls Remaining: NONE", "1"},
                      PaymentCase{"Coins", 0, 1, 0, 0, true, "Free Rolls Remaining: NONE", "1"},
                      PaymentCase{"Neither", 0, 0, 0, 0, false, "Free Rolls Remaining: NONE", "1"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DiceTest, ARollShowsFiveFacesATenthApartAndAddsTheLast) {
  Give(freeRolls, 1);
  Open();
  // Given after opening, so the die has to read the list at the time of the roll.
  die->diceEyeSprites = {"one", "two", "three", "four", "five", "six"};
  const std::vector<std::string> sprites = die->diceEyeSprites;
  // Drops what was logged while opening, so that only this roll's faces are collected.
  log.Clear();
  // Taken before the click, so the first gap measures the wait before the first face.
  double previous = runtime.time.time;
  Click();
  // The die logs each face it shows.
  std::vector<double> shownAt;
  std::vector<int> faces;
  // The limit of 40 frames, or 0.8 s, makes a roll that does not end fail the test instead of
  // hanging it.
  for (int frame = 0; frame < 40 && results.empty(); ++frame) {
    runtime.Step(0.02f);
    for (const engine::LogLine& line : log.Lines()) {
      // A face is logged as a single character at debug level; other lines are skipped.
      if (line.level != engine::LogLevel::Debug || line.text.size() != 1) continue;
      faces.push_back(std::stoi(line.text));
      shownAt.push_back(runtime.time.time);
    }
    // Cleared each frame, so a face is counted once and gets the time of the frame it appeared in.
    log.Clear();
  }
  ASSERT_EQ(faces.size(), 5u);
  for (size_t i = 0; i < shownAt.size(); ++i) {
    // A wait ends in the first frame at or past its end, so a gap may take a frame longer.
    const double gap = shownAt[i] - previous;
    EXPECT_GE(gap, 0.1 - 1e-6) << "face " << i;
    // Steps are 0.02 s, so a wait of 0.1 s ends after five frames or, with rounding, after six,
    // which is 0.12 s.
    EXPECT_LE(gap, 0.12 + 1e-6) << "face " << i;
    previous = shownAt[i];
  }
  ASSERT_EQ(results.size(), 1u);
  // The face left showing has to be the one that pays out.
  EXPECT_EQ(results[0], faces.back());
  ExpectFaces();
  // Sprites count from 0 and faces from 1, so face 6 shows the sprite at index 5.
  EXPECT_EQ(die->image->sprite, sprites.at(static_cast<size_t>(faces.back() - 1)));
  EXPECT_EQ(Held(moves), 10 + faces.back());
}

enum class Cut { ClosedByItsButton, Deactivated, DieDestroyed };

struct CutCase {
  const char* name;
  Cut cut;
};

class CutShortTest : public DiceTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutShortTest, APaidRollCutShortStillAddsItsMovesOnce) {
  Give(coin, 1);
  Open();
  Click();
  // Past the first face at 0.1 s and well short of the end at 0.5 s, so the roll is cut in the
  // middle.
  Seconds(0.15f);
  ASSERT_TRUE(die->IsRolling());
  switch (GetParam().cut) {
    case Cut::ClosedByItsButton:
      dice->GetComponent<CustomPopup>()->ClosePopup();
      break;
    case Cut::Deactivated:
      dice->GetEntity().SetActive(false);
      break;
    case Cut::DieDestroyed:
      // Destroys the die alone and leaves the popup open, so the result has to get through
      // although its source is going away.
      runtime.Destroy(die->GetEntity());
      break;
  }
  // Runs past the time the roll would have ended by itself, so a second payout would be noticed.
  Seconds(1);
  // The coin stays spent: an interrupted roll is settled with a result, not refunded.
  EXPECT_EQ(Held(coin), 0);
  ASSERT_EQ(results.size(), 1u);
  ExpectFaces();
  EXPECT_EQ(Held(moves), 10 + results[0]);
}

INSTANTIATE_TEST_SUITE_P(Ways, CutShortTest,
                         ::testing::Values(CutCase{"ClosedByItsButton", Cut::ClosedByItsButton},
                                           CutCase{"Deactivated", Cut::Deactivated},
                                           CutCase{"DieDestroyed", Cut::DieDestroyed}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DiceTest, AKeptPopupReopenedMidRollAddsEachRollOnce) {
  Give(freeRolls, 2);
  Open();
  Click();
  Seconds(0.15f);
  // Closes and reopens the same popup object in the middle of the roll, instead of creating a new
  // one.
  dice->GetEntity().SetActive(false);
  dice->GetEntity().SetActive(true);
  // The lock from the interrupted roll must not survive the reopening, or the popup could not be
  // used again.
  EXPECT_TRUE(dice->confirmButton->interactable);
  Click();
  Seconds(1);
  EXPECT_EQ(Held(freeRolls), 0);
  // One result per paid roll: the first must neither be lost nor resume and report again beside
  // the second.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(Held(moves), 10 + ResultsTotal());
}

struct AdCase {
  const char* name;
  platform::SimulatedAds::RewardedEnding ending;
  bool rolls;
};

class AdRollTest : public DiceTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdRollTest, AWatchedAdRollsForNothing) {
  platform::SimulatedAds& ads = platform::SimulatedAds::Get();
  // One frame to load and one to show keeps the wait short; these are set before the AdPlayer
  // exists, so it meets them from its start.
  ads.readyAfter = platform::SimulatedAds::Delay::Frames(1);
  ads.showLength = platform::SimulatedAds::Delay::Frames(1);
  ads.rewardedEnding = GetParam().ending;
  runtime.CreateEntity("ads").AddComponent<AdPlayer>();
  // Enough coins to pay for a roll, so a roll charged by mistake would show in the balance at the
  // end.
  Give(coin, 5);
  Open();
  dice->FreeRollByAd();
  Seconds(2);
  // A skipped ad gives no result, and so no moves either.
  EXPECT_EQ(results.size(), GetParam().rolls ? 1u : 0u);
  EXPECT_EQ(Held(moves), 10 + ResultsTotal());
  EXPECT_EQ(Held(coin), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AdRollTest,
    ::testing::Values(AdCase{"Watched", platform::SimulatedAds::RewardedEnding::Completed, true},
                      AdCase{"Skipped", platform::SimulatedAds::RewardedEnding::Skipped, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct DiceButtonCase {
  const char* name;
  int cost;
  const char* costTemplate;  // none: the default
  const char* costText;
};

class DiceButtonTextTest : public PopupTest,
                           public ::testing::WithParamInterface<DiceButtonCase> {};

TEST_P(DiceButtonTextTest, ShowsThePriceAndTheLargestFace) {
  Entity& entity = runtime.CreateEntity("offer");
  // Kept inactive until cost, template and labels are set, because the texts are expected to be
  // filled in on activation.
  entity.SetActive(false);
  auto& offer = entity.AddComponent<DiceButton>();
  offer.cost = GetParam().cost;
  if (GetParam().costTemplate) offer.costTextTemplate = GetParam().costTemplate;
  offer.costText = &entity.CreateChild("cost").AddComponent<engine::Text>();
  offer.diceText = &entity.CreateChild("dice").AddComponent<engine::Text>();
  entity.SetActive(true);
  EXPECT_EQ(offer.costText->text, GetParam().costText);
  EXPECT_EQ(offer.diceText->text, "Dice 6");
}

// One coin takes the singular, 2 and 12 the plural. The template with an unclosed brace cannot be
// formatted and must appear unchanged instead of failing.
INSTANTIATE_TEST_SUITE_P(Costs, DiceButtonTextTest,
                         ::testing::Values(DiceButtonCase{"One", 1, nullptr, "1 coin"},
                                           DiceButtonCase{"Two", 2, nullptr, "2 coins"},
                                           DiceButtonCase{"Twelve", 12, nullptr, "12 coins"},
                                           DiceButtonCase{"BadFormatShownAsWritten", 2, "{0 coins",
                                                          "{0 coins"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PopupTest, ADiceButtonTakesOneClickUntilReset) {
  Entity& entity = runtime.CreateEntity("offer");
  engine::Button& button = entity.AddComponent<engine::Button>();
  auto& offer = entity.AddComponent<DiceButton>();
  std::vector<DiceButton*> clicked;
  offer.OnClick.Subscribe(nullptr, [&](DiceButton& chosen) { clicked.push_back(&chosen); });
  // The offer was given no button, so it has to find the one on its own entity.
  EXPECT_EQ(offer.button.Get(), &button) << "its own entity's button";
  button.onClick.Invoke();
  EXPECT_EQ(clicked, std::vector<DiceButton*>{&offer});
  // The offer locks its own button on a click; Reset is what unlocks it.
  EXPECT_FALSE(button.interactable);
  offer.Reset();
  EXPECT_TRUE(button.interactable);
  offer.SetEnabled(false);
  // The button itself is interactable again by now, so only the disabled offer can be the reason
  // that no click arrives.
  button.onClick.Invoke();
  EXPECT_EQ(clicked.size(), 1u) << "disabled, it takes no clicks";
}

}  // namespace
}  // namespace game::testing
