#include "monetisation/simulated_store_card.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "platform/simulated_purchases.h"

namespace game {
namespace {

// The card over a store of one product, as the scenes build it: hidden until a purchase waits.
class SimulatedStoreCardTest : public ::testing::Test {
 protected:
  SimulatedStoreCardTest() {
    store.SetCatalogue({{"coins_pouch", "Pouch of coins", "0.99 EUR", 1000}});
    engine::Entity& root = runtime.CreateEntity("StoreCard");
    shown = &root.CreateChild("Card");
    card = &root.AddComponent<SimulatedStoreCard>();
    card->card = shown;
    card->noticeText = &shown->CreateChild("Notice").AddComponent<engine::Text>();
    card->productText = &shown->CreateChild("Product").AddComponent<engine::Text>();
    card->priceText = &shown->CreateChild("Price").AddComponent<engine::Text>();
    shown->SetActive(false);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }

  engine::Runtime runtime;
  platform::SimulatedPurchases& store = platform::SimulatedPurchases::Get();
  engine::Entity* shown = nullptr;
  SimulatedStoreCard* card = nullptr;
};

TEST_F(SimulatedStoreCardTest, AWaitingPurchaseShowsWhatItIsAndThatNoMoneyIsInvolved) {
  ASSERT_NE(store.Purchase("coins_pouch"), 0u);
  Frames(1);
  ASSERT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(card->noticeText->text, platform::SimulatedPurchases::NOTICE);
  EXPECT_EQ(card->productText->text, "Pouch of coins");
  EXPECT_EQ(card->priceText->text, "0.99 EUR");

  // Gone the moment it is answered, so the next press reaches what lies behind it.
  card->Confirm();
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_EQ(store.CompletedCount(), 1);
}

TEST_F(SimulatedStoreCardTest, BackingOutBuysNothingAndAnAnswerGivenElsewhereHidesItToo) {
  store.Purchase("coins_pouch");
  Frames(1);
  card->Cancel();
  EXPECT_FALSE(shown->ActiveSelf());

  store.Purchase("coins_pouch");
  Frames(1);
  ASSERT_TRUE(shown->ActiveSelf());
  store.Cancel();  // the driver or a test answering for the player
  EXPECT_FALSE(shown->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_EQ(store.CompletedCount(), 0);
}

}  // namespace
}  // namespace game
