/*
 * Drives the altar popup, its rows and step buttons, and the strip of bought steps, all built from
 * templates made in code. Open shows the popup and fills it from a tree; the tests then click
 * through a button's onClick event and look at colours, balances, the notification and the stored
 * record. The templates point at the fixture's colour schemes and at each other, so the values set
 * in the constructor are the ones the buttons are drawn with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color_scheme.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "popup_fixture.h"
#include "progression/altar_popup.h"
#include "progression/path_ui.h"
#include "progression/unlocked_upgrades_ui.h"
#include "progression/upgrade_button.h"
#include "progression/upgrade_image.h"
#include "upgrade_tree_fixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Entity;

// Later is a step whose predecessor is not bought yet. It looks the same as Unaffordable, so the
// two names tell the reader why a step is blocked, not how it is drawn.
enum class Shown { Bought, Buyable, Unaffordable, Later };

// All five colours differ, so a button that takes the wrong entry of a scheme fails the
// comparison.
constexpr Color kBoughtBackground{0, 0, 1, 1};
constexpr Color kBuyableBackground{0, 1, 0, 1};
constexpr Color kBlockedBackground{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBrightText{1, 1, 1, 1};
constexpr Color kDullText{0.3f, 0.3f, 0.3f, 1};

// The altar popup of the runner's tree: "Speed" (10, 20, 40 coins, paid in coins by default) and
// "Turn" (1, 2 artifacts), built from a popup, a row and a step button template.
class UpgradeScreensTest : public PopupTest {
 protected:
  UpgradeScreensTest() {
    CreateInventory();
    coin.icon = "coin_icon";
    artifact.icon = "artifact_icon";
    // One format leaves the number as it is and the other sets its precision: a value of 0.2 shows
    // as "+0.2 speed", and 0.1 as "+0.10 turn".
    tree.paths[0].formattedPathText = "+{0} speed";
    tree.paths[0].icon = "speed_icon";
    tree.paths[1].formattedPathText = "+{0:.2f} turn";
    // Backgrounds use Primary for a buyable step, Third for a bought one and Secondary for a
    // blocked one. Text needs only two colours, since bought and buyable steps share the bright
    // one.
    buttonScheme.Primary = kBuyableBackground;
    buttonScheme.Secondary = kBlockedBackground;
    buttonScheme.Third = kBoughtBackground;
    textScheme.Primary = kBrightText;
    textScheme.Secondary = kDullText;
    UpgradeButton::OnUpgrade.Subscribe(nullptr, [this] { ++upgradesAnnounced; });
  }

  // Without an argument, or with null, the popup shows the fixture's own tree.
  AltarPopup& Open(UpgradeManager* shownTree = nullptr) {
    Entity* popup = popups->OpenPopup(&altarTemplate, false);
    EXPECT_NE(popup, nullptr);
    AltarPopup& altar = *popup->GetComponent<AltarPopup>();
    altar.Init("Altar of Speed", shownTree ? shownTree : &tree);
    return altar;
  }
  // The rows of the open popup, in path order.
  std::vector<PathUI*> Rows() {
    std::vector<PathUI*> rows;
    popups->OpenPopupEntity()->GetComponentsInChildren(rows);
    return rows;
  }
  // Looks the button up again on each call, so a test need not keep a pointer across a purchase
  // that refreshes the rows. A row or step that does not exist throws instead of reading past the
  // end.
  UpgradeButton& Step(int row, int step) {
    return *Rows().at(static_cast<size_t>(row))->buttons.at(static_cast<size_t>(step));
  }
  // Raises the event directly, so a click on a button without listeners does nothing.
  void Click(int row, int step) { Step(row, step).button->onClick.Invoke(); }

  void ExpectShown(int row, const std::vector<Shown>& expected) {
    // Goes by the length of the expected list; further steps in the row are not looked at.
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(row) + " step " + std::to_string(i));
      const UpgradeButton& button = Step(row, static_cast<int>(i));
      Color background = kBlockedBackground, text = kDullText;
      // The comma keeps both assignments under the one if. A step that is neither bought nor
      // buyable keeps the blocked colours set above.
      if (expected[i] == Shown::Bought) background = kBoughtBackground, text = kBrightText;
      if (expected[i] == Shown::Buyable) background = kBuyableBackground, text = kBrightText;
      EXPECT_EQ(button.background->color, background);
      EXPECT_EQ(button.buttonText->color, text);
      EXPECT_EQ(button.costText->color, text);
    }
  }

  // Turn's payment item is the fixture's own artifact, so the icon set in the constructor shows on
  // its buttons.
  UpgradeManager tree = RunnerTree(artifact);
  ColorScheme buttonScheme, textScheme;
  int upgradesAnnounced = 0;

  engine::EntityTemplate stepTemplate{
      "Step", [this](Entity& root) {
        auto& step = root.AddComponent<UpgradeButton>();
        // The component's button field is not set here, unlike its images and texts. Clicks go
        // through that field, so it has to be filled while the popup is being built.
        root.AddComponent<engine::Button>();
        step.background = &root.AddComponent<engine::Image>();
        step.buttonText = &root.CreateChild("text").AddComponent<engine::Text>();
        step.costText = &root.CreateChild("cost").AddComponent<engine::Text>();
        step.iconImage = &root.CreateChild("icon").AddComponent<engine::Image>();
        step.buttonColorScheme = &buttonScheme;
        step.textColorScheme = &textScheme;
      }};
  engine::EntityTemplate rowTemplate{
      "Row", [this](Entity& root) {
        auto& row = root.AddComponent<PathUI>();
        row.iconRenderer = &root.CreateChild("icon").AddComponent<engine::Image>();
        row.descriptionText = &root.CreateChild("name").AddComponent<engine::Text>();
        row.upgradeButtonParent = &root.CreateChild("steps");
        row.upgradeButtonPrefab = &stepTemplate;
      }};
  // The templates form a chain: the popup makes its rows from rowTemplate under "rows", and each
  // row makes its buttons from stepTemplate under "steps".
  engine::EntityTemplate altarTemplate{
      "AltarPopup", [this](Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& altar = root.AddComponent<AltarPopup>();
        altar.titleText = &root.CreateChild("title").AddComponent<engine::Text>();
        altar.pathParent = &root.CreateChild("rows");
        altar.pathPrefab = &rowTemplate;
      }};
};

TEST_F(UpgradeScreensTest, ShowsTheTitleARowPerPathAndAButtonPerStep) {
  AltarPopup& altar = Open();
  EXPECT_EQ(altar.titleText->text, "Altar of Speed");
  const std::vector<PathUI*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->descriptionText->text, "Speed");
  EXPECT_EQ(rows[0]->iconRenderer->sprite, "speed_icon");
  EXPECT_EQ(rows[1]->descriptionText->text, "Turn");
  ASSERT_EQ(rows[0]->buttons.size(), 3u);
  ASSERT_EQ(rows[1]->buttons.size(), 2u);
  EXPECT_EQ(Step(0, 1).buttonText->text, "+0.2 speed");
  EXPECT_EQ(Step(0, 2).costText->text, "40");
  EXPECT_EQ(Step(1, 1).buttonText->text, "+0.10 turn") << "the format may say how to show it";
  EXPECT_EQ(Step(1, 0).iconImage->sprite, "artifact_icon");
}

TEST_F(UpgradeScreensTest, APathWithoutPaymentItemShowsAndChargesCoins) {
  Open();
  EXPECT_EQ(tree.paths[0].PayWith(), &coin);
  EXPECT_EQ(Step(0, 0).iconImage->sprite, "coin_icon");
  // Speed names no payment item, so the charge falls back to coins: 100 - 10 leaves 90, and the
  // artifacts stay at 5.
  Click(0, 0);
  EXPECT_EQ(Held(coin), 90);
  EXPECT_EQ(Held(artifact), 5);
  EXPECT_TRUE(tree.paths[0].upgrades[0].unlocked);
}

TEST_F(UpgradeScreensTest, APopupWithoutTreeShowsOnlyItsTitle) {
  // Opened by hand, because Open would put the fixture's tree in place of null.
  Entity* popup = popups->OpenPopup(&altarTemplate, false);
  AltarPopup& altar = *popup->GetComponent<AltarPopup>();
  altar.Init("Empty altar", nullptr);
  EXPECT_EQ(altar.titleText->text, "Empty altar");
  EXPECT_TRUE(Rows().empty());
}

// The look of Speed's second step, which costs 20 coins, for a given balance. The first step is
// already bought, so this one is next in line.
struct ColourCase {
  const char* name;
  int coins;
  Shown next;
};

class StepColoursTest : public UpgradeScreensTest,
                        public ::testing::WithParamInterface<ColourCase> {};

TEST_P(StepColoursTest, EachStepIsColouredByItsState) {
  tree.paths[0].upgrades[0].unlocked = true;
  // Given before the popup opens, so that its first drawing already goes by this balance.
  Give(coin, GetParam().coins);
  Open();
  ExpectShown(0, {Shown::Bought, GetParam().next, Shown::Later});
}

// The price of 20 is covered by a balance of exactly 20, but not by 19.
INSTANTIATE_TEST_SUITE_P(Balances, StepColoursTest,
                         ::testing::Values(ColourCase{"Affordable", 100, Shown::Buyable},
                                           ColourCase{"ExactlyAffordable", 20, Shown::Buyable},
                                           ColourCase{"Short", 19, Shown::Unaffordable}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(UpgradeScreensTest, APurchaseRefreshesEveryRowAndSaysSo) {
  // Both paths paid in coins, so one purchase changes what the other row can afford.
  tree.paths[1].payWith = nullptr;
  tree.paths[1].upgrades[0].cost = 5;
  tree.paths[0].upgrades[0].unlocked = true;
  // 21 coins cover either row's next step, at 20 and at 5. Buying the first leaves 1 coin, so the
  // next step of both rows turns unaffordable.
  Give(coin, 21);
  Open();
  ExpectShown(1, {Shown::Buyable, Shown::Later});

  Click(0, 1);
  EXPECT_EQ(Held(coin), 1);
  ExpectShown(0, {Shown::Bought, Shown::Bought, Shown::Unaffordable});
  ExpectShown(1, {Shown::Unaffordable, Shown::Later});
  EXPECT_EQ(upgradesAnnounced, 1);
  ASSERT_NE(Notification(), nullptr);
  EXPECT_EQ(Notification()->Title(), "Upgraded");
  EXPECT_EQ(Notification()->Message(), "Successfully upgraded Speed");
  // Read from the store and not from the tree, to show that the click also saved the purchase.
  const auto saved = store.Load("runner_upgrades", UpgradeManager::FILE).get<ManagerUpgradeData>();
  EXPECT_TRUE(saved.paths.at(0).upgrades.at(1).unlocked);

  EXPECT_EQ(Step(0, 1).button->onClick.ListenerCount(), 0) << "a bought step takes no clicks";
  // Enough coins to buy again, so an unchanged balance shows that the second click was ignored and
  // not merely unaffordable.
  Give(coin, 100);
  Click(0, 1);
  EXPECT_EQ(Held(coin), 100);
}

// A click on one step of Speed, whose first step is already bought, with the coins held at that
// moment.
struct RefusedCase {
  const char* name;
  int step;
  int coins;
};

class RefusedClickTest : public UpgradeScreensTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedClickTest, SpendsNothingAndShowsNothing) {
  tree.paths[0].upgrades[0].unlocked = true;
  Give(coin, GetParam().coins);
  Open();
  Click(0, GetParam().step);
  EXPECT_EQ(Held(coin), GetParam().coins);
  EXPECT_EQ(Bought(tree.paths[0]), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Notification(), nullptr);
  EXPECT_EQ(upgradesAnnounced, 0);
}

// Each case is blocked for one reason. Step 2 costs 40 and 100 coins would cover it, but step 1
// comes first; step 1 costs 20 against 19 coins; step 0 is already bought.
INSTANTIATE_TEST_SUITE_P(Clicks, RefusedClickTest,
                         ::testing::Values(RefusedCase{"ALaterStep", 2, 100},
                                           RefusedCase{"TheNextStepUnaffordable", 1, 19},
                                           RefusedCase{"ABoughtStep", 0, 100}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(UpgradeScreensTest, TheStripMarksTheBoughtSteps) {
  const Color locked{0.2f, 0.2f, 0.2f, 1}, unlocked{1, 0.8f, 0, 1};
  // Takes the two colours above by reference, so the template must not be used after this test
  // ends.
  engine::EntityTemplate markTemplate{"Mark", [&](Entity& root) {
                                        auto& mark = root.AddComponent<UpgradeImage>();
                                        mark.lockedColor = locked;
                                        mark.unlockedColor = unlocked;
                                        // The picture sits in a child and is not assigned to the
                                        // mark, which has to find it there by itself.
                                        root.CreateChild("picture").AddComponent<engine::Image>();
                                      }};
  Entity& strip = runtime.CreateEntity("strip");
  auto& marks = strip.AddComponent<UnlockedUpgradesUI>();
  marks.itemPrefab = &markTemplate;
  marks.itemParent = &strip;
  // The strip takes a plain list of steps and needs no tree. It makes one mark for each, bought or
  // not, in list order.
  marks.Init({{1, 10, 0.1f, true}, {1, 20, 0.2f, false}, {1, 40, 0.3f, true}});
  ASSERT_EQ(marks.images.size(), 3u);
  const std::vector<Color> expected = {unlocked, locked, unlocked};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(marks.images[i]->image.Get(), nullptr) << "taken from its children";
    EXPECT_EQ(marks.images[i]->image->color, expected[i]) << "mark " << i;
  }
}

}  // namespace
}  // namespace game::testing
