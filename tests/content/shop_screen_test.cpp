/*
 * Builds the store screen in a small scene with its inventory, notifications and popup manager,
 * then checks the balance label, a refused purchase and the look of the offers. The scene's
 * builder stores the screen's root in the fixture, and tests switch it on with Show before using
 * it. Buy follows the player's path from the offer's button through the confirmation popup, after
 * which the tests compare the inventory with what the labels and the notification say.
 */
#include "content/shop_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_content.h"
#include "content/interface_builders.h"
#include "content/scene_services.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "platform/notification_widget.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/notification_handler.h"
#include "ui/reward_display.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The store screen from the shipped content in a scene of its own, with the inventory of a new
// player (250 coins), the popup manager that asks for confirmation and the notifications.
class ShopScreenTest : public ::testing::Test {
 protected:
  ShopScreenTest() {
    content->Publish();
    // The lambda runs when the scene is loaded, not when the list is set, so store stays null
    // until the load below has been stepped.
    runtime.Scenes().SetBuildList({{"Shop", [this](engine::Scene& scene) {
                                      BuildInventory(scene, *content);
                                      BuildNotifications(scene, *content);
                                      BuildPopupManager(scene, *content);
                                      store = &BuildShop(scene, *content);
                                    }}});
    runtime.Scenes().LoadScene(0);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }
  void Show(bool shown) {
    store->SetActive(shown);
    Frames(2);
  }
  game::ItemManager& Inventory() { return *game::ItemManager::Instance(); }
  // Reads the amount held in the inventory, while Balance gives the widget that displays it. Tests
  // compare both, so a label that stops following the inventory is noticed.
  int Coins() { return Inventory().GetItem(*Inventory().coin)->GetAmount(); }
  game::RewardDisplay* Balance() {
    return store->FindChild("Panel")->FindChild("Coins")->GetComponent<game::RewardDisplay>();
  }
  // Presses the buy button of an offer for coins and confirms the price.
  void Buy(const std::string& offer) {
    // An offer's entry is named by its bundle's id. Pressing its button only asks; the purchase is
    // made by the confirm button of the popup.
    engine::Entity* entry = store->FindChild("Panel")->FindChild("ForCoins")->FindChild(offer);
    ASSERT_NE(entry, nullptr) << offer;
    entry->FindChild("Buy")->GetComponent<engine::Button>()->onClick.Invoke();
    // No frame is stepped after the press, so the popup has to open within the click itself.
    engine::Entity* asked = game::UIManager::Instance()->OpenPopupEntity();
    ASSERT_NE(asked, nullptr) << "no confirmation for " << offer;
    asked->GetComponent<game::ConfirmationPopup>()->confirmButton->onClick.Invoke();
    Frames(2);
  }
  // Joins title and message with a bar so that one comparison covers both, and gives "none" when
  // there is no notification.
  std::string Shown() const {
    const platform::NotificationWidget* note =
        game::NotificationHandler::Instance()->Notification();
    return note ? note->Title() + "|" + note->Message() : "none";
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  engine::Runtime runtime;
  engine::Entity* store = nullptr;
};

TEST_F(ShopScreenTest, TheStoreShowsTheCoinBalanceAndFollowsItThroughPurchasesAndWhileHidden) {
  Show(true);
  game::RewardDisplay* balance = Balance();
  ASSERT_NE(balance, nullptr);
  ASSERT_NE(balance->rewardText.Get(), nullptr);
  EXPECT_EQ(balance->rewardText->text, "250");
  Inventory().AddAmount(*Inventory().coin, 1000);
  // Checked without stepping a frame: the label must change together with the amount. The offer
  // bought next costs 300, which takes 1250 to 950.
  EXPECT_EQ(balance->rewardText->text, "1250");
  Buy("free_rolls_5");
  EXPECT_EQ(Coins(), 950);
  EXPECT_EQ(balance->rewardText->text, "950");

  // Coins spent elsewhere while the store is closed show when it opens again.
  Show(false);
  // The screen is inactive while 450 of the 950 coins go, so opening it again has to bring the
  // label to 500.
  Inventory().Spend(*Inventory().coin, 450);
  Show(true);
  EXPECT_EQ(balance->rewardText->text, "500");
}

TEST_F(ShopScreenTest, APurchaseRefusedForTooFewCoinsSaysWhatItNeedsAndWhatIsHeld) {
  Show(true);
  // The offer costs 400 against 250 held. Confirmation is still asked for, and the refusal comes
  // only after the player confirms, with no coins taken.
  Buy("power_up_charges");
  EXPECT_EQ(Shown(), "Purchase failed|Not enough coins: 400 needed, 250 held.");
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(Balance()->rewardText->text, "250");
}

TEST_F(ShopScreenTest, EveryOfferShowsItsBundlesPictureNameAndPriceInWhatPaysForIt) {
  Show(true);
  const ShopContent& shop = content->Shop();
  // With no offers the checks in the loop could all be skipped and the test would pass without
  // testing anything.
  ASSERT_FALSE(shop.offers.empty());
  engine::Entity& forCoins = *store->FindChild("Panel")->FindChild("ForCoins");
  for (const game::ShopItem& bundle : shop.bundles) {
    engine::Entity* offer = forCoins.FindChild(bundle.id);
    if (!offer) continue;  // sold for real money
    engine::Entity& buy = *offer->FindChild("Buy");
    // The first item of a bundle lends the offer its picture, so the order of items matters for
    // the look.
    EXPECT_EQ(offer->FindChild("Icon")->GetComponent<engine::Image>()->sprite,
              bundle.items.front().item->GetIcon())
        << bundle.id;
    EXPECT_EQ(offer->FindChild("Title")->GetComponent<engine::Text>()->text, bundle.purchaseText);
    EXPECT_EQ(buy.FindChild("CostIcon")->GetComponent<engine::Image>()->sprite,
              bundle.payWith->GetIcon())
        << bundle.id;
    EXPECT_EQ(buy.FindChild("Price")->GetComponent<engine::Text>()->text,
              std::to_string(bundle.price))
        << bundle.id;
  }
  // The loop skips a bundle that has no entry, so it cannot notice an offer that was never built.
  // Comparing the number of entries with the number of offers catches that.
  EXPECT_EQ(forCoins.ChildCount(), static_cast<int>(shop.offers.size()));
}

}  // namespace
}  // namespace content
