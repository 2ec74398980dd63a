/*
 * Checks a simulated store in which one purchase at a time waits for an answer, and the buy
 * buttons that sit on top of it. A purchase returns a ticket, or 0 when refused, and the answer
 * comes later as a completed or cancelled event carrying that ticket. Tests answer by hand with
 * Confirm and Cancel, or set an automatic answer and step the runtime. The fixture keeps the
 * store's events in answers and what the buttons pass on in delivered, so the two levels can be
 * checked apart.
 */
#include "platform/simulated_purchases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "platform/purchase_button.h"

namespace platform {
namespace {

// A store of two products, and a record of every answer it gives.
class SimulatedPurchasesTest : public ::testing::Test {
 protected:
  SimulatedPurchasesTest() {
    store.SetCatalogue({{"coins_pouch", "Pouch of coins", "0.99 EUR", 1000},
                        {"rolls_pack", "Pack of rolls", "1.99 EUR", 5}});
    // The ticket is part of the recorded text, so the expected "#1" also checks that numbering
    // starts at 1 in each test.
    store.purchaseCompleted.Subscribe(nullptr, [this](uint64_t ticket, const Product& product) {
      answers.push_back("completed " + product.id + " #" + std::to_string(ticket));
    });
    store.purchaseCancelled.Subscribe(nullptr, [this](uint64_t ticket, const Product& product) {
      answers.push_back("cancelled " + product.id + " #" + std::to_string(ticket));
    });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }
  // A buy button as the content builds one: the widget button and the store's component.
  PurchaseButton& NewButton(const std::string& productId) {
    engine::Entity& entity = runtime.CreateEntity("Buy " + productId);
    entity.AddComponent<engine::Button>();
    auto& buy = entity.AddComponent<PurchaseButton>();
    buy.productId = productId;
    buy.onPurchaseComplete.AddListener(
        nullptr, [this](const Product& product) { delivered.push_back("paid " + product.id); });
    buy.onPurchaseFailed.AddListener(
        nullptr, [this](const Product& product) { delivered.push_back("not paid " + product.id); });
    return buy;
  }
  // Invokes the click event of the Button on the same entity directly, with no pointer input or
  // frame needed, so NewButton has to add both components.
  static void Press(PurchaseButton& buy) { buy.GetComponent<engine::Button>()->onClick.Invoke(); }

  engine::Runtime runtime;
  SimulatedPurchases& store = SimulatedPurchases::Get();
  std::vector<std::string> answers;
  std::vector<std::string> delivered;
};

TEST_F(SimulatedPurchasesTest, AnAskedPurchaseWaitsForThePlayerAndCompletesOnce) {
  EXPECT_EQ(&Purchases::Get(), &store);
  const uint64_t ticket = store.Purchase("coins_pouch");
  ASSERT_NE(ticket, 0u);
  // Frames alone must not settle the purchase while no automatic answer is set.
  Frames(3);
  ASSERT_TRUE(store.Pending());
  EXPECT_EQ(store.Pending()->ticket, ticket);
  EXPECT_EQ(store.Pending()->product.title, "Pouch of coins");
  EXPECT_TRUE(answers.empty());
  store.Confirm();
  // The first call clears the pending purchase, so the second finds nothing to complete and must
  // add neither an event nor a count.
  store.Confirm();
  EXPECT_EQ(answers, std::vector<std::string>{"completed coins_pouch #1"});
  EXPECT_FALSE(store.Pending());
  EXPECT_EQ(store.CompletedCount(), 1);
  store.Cancel();  // nothing waits any more
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SimulatedPurchasesTest, RefusesAnUnknownProductAndASecondPurchaseWhileOneWaits) {
  EXPECT_EQ(store.Purchase("gold_bar"), 0u);
  const uint64_t first = store.Purchase("coins_pouch");
  // A refusal must leave the waiting purchase as it was: the cancellation below still names the
  // pouch. Its ticket #1 also shows that the refused gold_bar used up no number.
  EXPECT_EQ(store.Purchase("rolls_pack"), 0u);
  store.Cancel();
  EXPECT_EQ(answers, std::vector<std::string>{"cancelled coins_pouch #1"});
  EXPECT_GT(store.Purchase("rolls_pack"), first);
}

struct AnswerCase {
  const char* name;
  SimulatedPurchases::Answer answer;
  const char* given;
};

class AutomaticAnswerTest : public SimulatedPurchasesTest,
                            public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AutomaticAnswerTest, ComesAtTheNextFrameNotInTheCall) {
  store.answer = GetParam().answer;
  store.Purchase("rolls_pack");
  // An answer raised inside Purchase would reach listeners before the caller had the ticket to
  // match it with.
  EXPECT_TRUE(answers.empty());
  Frames(1);
  EXPECT_EQ(answers, std::vector<std::string>{GetParam().given});
  Frames(2);
  EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AutomaticAnswerTest,
    ::testing::Values(
        AnswerCase{"Approve", SimulatedPurchases::Answer::Approve, "completed rolls_pack #1"},
        AnswerCase{"Decline", SimulatedPurchases::Answer::Decline, "cancelled rolls_pack #1"}),
    game::CaseName{});

TEST_F(SimulatedPurchasesTest, AButtonHearsOnlyThePurchaseItStarted) {
  PurchaseButton& pouch = NewButton("coins_pouch");
  // Both buttons sell the same product, so the product id cannot tell whose answer arrives.
  PurchaseButton& otherPouch = NewButton("coins_pouch");
  Press(pouch);
  EXPECT_TRUE(pouch.IsWaiting());
  Press(otherPouch);  // the store is still answering the first
  EXPECT_FALSE(otherPouch.IsWaiting());
  store.Confirm();
  EXPECT_EQ(delivered, std::vector<std::string>{"paid coins_pouch"});
  Press(otherPouch);
  // If the first button still listened, it would add a second "not paid" line here.
  store.Cancel();
  EXPECT_EQ(delivered, (std::vector<std::string>{"paid coins_pouch", "not paid coins_pouch"}));
}

TEST_F(SimulatedPurchasesTest, ADisabledButtonTakesNoPressYetDeliversWhatItStarted) {
  PurchaseButton& buy = NewButton("rolls_pack");
  Frames(1);
  buy.SetEnabled(false);
  Press(buy);
  EXPECT_FALSE(store.Pending());
  buy.SetEnabled(true);
  Press(buy);
  // The player has already paid at this point, so switching the entity off must not lose the
  // delivery.
  buy.GetEntity().SetActive(false);  // the store screen closed while the card was up
  store.Confirm();
  EXPECT_EQ(delivered, std::vector<std::string>{"paid rolls_pack"});
}

}  // namespace
}  // namespace platform
