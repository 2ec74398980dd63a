/*
 * Exercises the confirmation popup through UIManager and the click events of its buttons. The
 * fixture builds a popup canvas, the manager and an inactive store; Show opens a popup from the
 * template with an action that counts in confirmed. The tests then click and step the runtime to
 * see when the action runs, when the popup closes and when the shop is offered instead.
 */
#include "ui/confirmation_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "ui/custom_popup_opener.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

using engine::Entity;

// The confirmation template as content builds it: labels, icon and the two buttons.
class ConfirmationPopupTest : public ::testing::Test {
 protected:
  ConfirmationPopupTest() {
    Entity& canvas = runtime.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>().sortOrder = 10;
    Entity& managerEntity = runtime.CreateEntity("UI");
    managerEntity.AddComponent<CustomPopupOpener>().parent = &canvas;
    manager = &managerEntity.AddComponent<UIManager>();
    manager->confirmationPopupPrefab = &confirmationTemplate;
    store = &runtime.CreateEntity("Store");
    // Starts inactive, so a later true from ActiveSelf shows that the confirm button opened it.
    store->SetActive(false);
  }

  // Returns null when no popup is open, so callers assert on the result first. The store is set
  // here because the static build function cannot reach the fixture.
  ConfirmationPopup* Show(const std::string& text, float cost, bool canUse) {
    manager->ShowConfirmation("Pay?", text, cost, canUse, "artifact", [this] { ++confirmed; });
    Entity* popup = manager->OpenPopupEntity();
    if (!popup) return nullptr;
    auto* confirmation = popup->GetComponent<ConfirmationPopup>();
    confirmation->store = store;
    return confirmation;
  }

  static void BuildConfirmation(Entity& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<ConfirmationPopup>();
    // The explicit return type matters: without it the lambda would deduce a plain Entity and
    // return by value.
    auto child = [&root](const char* name) -> Entity& { return root.CreateChild(name); };
    popup.headerTextUI = &child("Header").AddComponent<engine::Text>();
    popup.confirmationTextUI = &child("Text").AddComponent<engine::Text>();
    popup.costTextUI = &child("Cost").AddComponent<engine::Text>();
    popup.spriteRenderer = &child("Icon").AddComponent<engine::Image>();
    popup.confirmButton = &child("Confirm").AddComponent<engine::Button>();
    popup.cancelButton = &child("Cancel").AddComponent<engine::Button>();
  }

  // Declared before the runtime and so destroyed after it, which keeps the manager's pointer to it
  // valid while the entities exist.
  engine::EntityTemplate confirmationTemplate{"Confirmation", BuildConfirmation};
  engine::Runtime runtime;
  UIManager* manager;
  Entity* store;
  int confirmed = 0;
};

struct CostCase {
  float cost;
  const char* shown;
};

class ConfirmationCostTest : public ConfirmationPopupTest,
                             public ::testing::WithParamInterface<CostCase> {};

// {0} takes the cost and {1} is replaced with nothing. Costs show no needless decimals: 3 gives
// "3" and 2.5 gives "2.5".
TEST_P(ConfirmationCostTest, TheCostFillsThePlaceholderAndItsLabel) {
  ConfirmationPopup* popup = Show("Spend {0} artifacts{1}?", GetParam().cost, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->headerTextUI->text, "Pay?");
  EXPECT_EQ(popup->confirmationTextUI->text,
            std::string("Spend ") + GetParam().shown + " artifacts?");
  EXPECT_EQ(popup->costTextUI->text, GetParam().shown);
  EXPECT_EQ(popup->spriteRenderer->sprite, "artifact");
}

INSTANTIATE_TEST_SUITE_P(Costs, ConfirmationCostTest,
                         ::testing::Values(CostCase{3, "3"}, CostCase{2.5f, "2.5"},
                                           CostCase{0, "0"}, CostCase{120, "120"}));

TEST_F(ConfirmationPopupTest, ConfirmingTwiceRunsTheActionOnceWhileThePopupCloses) {
  ConfirmationPopup* popup = Show("Sure?", 1, true);
  ASSERT_NE(popup, nullptr);
  popup->confirmButton->onClick.Invoke();
  EXPECT_EQ(confirmed, 1) << "runs at once, not a frame later";
  EXPECT_TRUE(popup->IsClosing());
  EXPECT_TRUE(manager->HasPopup()) << "still open while it closes";
  // The second click falls in the same frame and the third after 0.05 s, both while the popup is
  // closing. The pointer is used after that step, so closing must last longer than 0.05 s.
  popup->confirmButton->onClick.Invoke();
  runtime.Step(0.05f);
  popup->confirmButton->onClick.Invoke();
  EXPECT_EQ(confirmed, 1);
}

TEST_F(ConfirmationPopupTest, CancelClosesAndRunsNoAction) {
  ConfirmationPopup* popup = Show("Sure?", 1, true);
  ASSERT_NE(popup, nullptr);
  popup->cancelButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsClosing());
  // Half a second in total, enough for the closing to finish and the popup to be gone.
  for (int i = 0; i < 10; ++i) runtime.Step(0.05f);
  EXPECT_FALSE(manager->HasPopup());
  EXPECT_EQ(confirmed, 0);
}

TEST_F(ConfirmationPopupTest, APaymentThatCannotBeMadeOffersTheShopInstead) {
  ConfirmationPopup* popup = Show("Spend {0}?", 7, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->costTextUI->text, "BUY MORE");
  EXPECT_EQ(popup->confirmationTextUI->text, "Spend 7?");
  // With canUse false the confirm button opens the store, leaves the popup open and does not run
  // the action, so the player can still cancel afterwards.
  popup->confirmButton->onClick.Invoke();
  EXPECT_TRUE(store->ActiveSelf());
  EXPECT_FALSE(popup->IsClosing());
  EXPECT_EQ(confirmed, 0);
  popup->cancelButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsClosing());
  EXPECT_EQ(confirmed, 0);
}

TEST_F(ConfirmationPopupTest, TheStoreConfirmationWorksWhileTheShopIsOpen) {
  manager->StoreOpen(true);
  manager->ShowConfirmation("Pay?", "x", 1, true, "", [this] { ++confirmed; });
  // While the shop is open an ordinary confirmation is refused. The final count of 1 shows that
  // its action did not run along with that of the store confirmation.
  EXPECT_EQ(manager->OpenPopupEntity(), nullptr);
  manager->ShowStoreConfirmation("Pay?", "x", 1, true, "", [this] { ++confirmed; });
  ASSERT_NE(manager->OpenPopupEntity(), nullptr);
  // This popup gets no store, which is fine because canUse is true and confirming goes straight to
  // the action.
  manager->OpenPopupEntity()->GetComponent<ConfirmationPopup>()->confirmButton->onClick.Invoke();
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace game
