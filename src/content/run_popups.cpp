#include "content/run_popups.h"

#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/widget_layout.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/text.h"
#include "goals/continue_level.h"
#include "goals/reward_amount_ui.h"
#include "ui/custom_popup.h"
#include "ui/game_data_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/game_won_popup.h"
#include "ui/play_level.h"
#include "ui/reward_box.h"
#include "ui/reward_display.h"

namespace content {
namespace {

// The player's balance of one item on a counter panel of a popup; "Value" shows the amount.
struct BalanceWidgets {
  BalanceWidgets(const WidgetLayout& layout, const char* panel)
      : place(layout.Place(panel)),
        value(layout.Slot<engine::Text>(std::string(panel) + "/Value")) {}
  void Bind(engine::Entity& root, const game::Item* item) const {
    auto& display = place.In(root).AddComponent<game::RewardDisplay>();
    display.item = item;
    display.rewardText = &value.In(root);
  }
  WidgetSlot<engine::Entity> place;
  WidgetSlot<engine::Text> value;
};

// The end popups keep the coins and artifacts in sight: what a continue is paid from and what
// opens the island's gates.
struct Balances {
  Balances(const WidgetLayout& layout, const GameContent& content)
      : coins(layout, "Coins"),
        artifacts(layout, "Artifacts"),
        coin(content.Roles().coin),
        artifact(content.Roles().artifact) {}
  void Bind(engine::Entity& root) const {
    coins.Bind(root, coin);
    artifacts.Bind(root, artifact);
  }
  BalanceWidgets coins, artifacts;
  const game::Item* coin;
  const game::Item* artifact;
};

// The simple end screens: the run's coins, score and completed goals, and on the lost one the
// continues it still offers.
void AddEndScreens(GameContent& content) {
  const WidgetLayout& boxLayout = content.Layout("reward_box");
  const engine::EntityTemplate* box = &content.AddTemplate(
      "reward_box",
      [&boxLayout, picture = boxLayout.Slot<engine::Image>("Picture"),
       title = boxLayout.Slot<engine::Text>("Title")](engine::Entity& root) {
        boxLayout.Build(root);
        auto& reward = root.AddComponent<game::RewardBox>();
        reward.image = &picture.In(root);
        reward.titleText = &title.In(root);
      },
      /*carriesCube=*/false);

  auto endScreen = [&content, box ](const char* id, bool offersContinues) -> auto& {
    const WidgetLayout& layout = content.Layout(id);
    std::optional<WidgetSlot<engine::Button>> byCoins, byAd;
    if (offersContinues) {
      byCoins = layout.Slot<engine::Button>("ContinueByCoins");
      byAd = layout.Slot<engine::Button>("ContinueByAd");
    }
    return content.AddTemplate(
        id,
        [&layout, box, coins = layout.Slot<engine::Text>("Coins"),
         score = layout.Slot<engine::Text>("Score"), rewards = layout.Place("Rewards"), byCoins,
         byAd, costs = content.ContinueCosts()](engine::Entity& root) {
          layout.Build(root);
          root.AddComponent<game::CustomPopup>();
          auto& display = root.AddComponent<game::GameDataUI>();
          display.coinTextFormat = coins.In(root).text;
          display.coinText = &coins.In(root);
          display.scoreTextFormat = score.In(root).text;
          display.scoreText = &score.In(root);
          display.rewardBoxPrefab = box;
          display.rewardBoxParent = &rewards.In(root);
          if (!byCoins) return;
          auto& continuing = root.AddComponent<game::ContinueLevel>();
          continuing.restartCost = costs;
          byCoins->In(root).onClick.AddContentListener(
              &continuing, [&continuing] { continuing.ContinueByCoins(); });
          byAd->In(root).onClick.AddContentListener(&continuing,
                                                    [&continuing] { continuing.ContinueByAd(); });
        },
        /*carriesCube=*/false);
  };
  const engine::EntityTemplate& won = endScreen("end_screen_won", false);
  content.SetEndScreens(won, endScreen("end_screen_lost", true));
}

}  // namespace

void AddRunPopups(GameContent& content) {
  const WidgetLayout& rowLayout = content.Layout("reward_row");
  const engine::EntityTemplate* row = &content.AddTemplate(
      "reward_row",
      [&rowLayout, picture = rowLayout.Slot<engine::Image>("Picture"),
       amount = rowLayout.Slot<engine::Text>("Amount")](engine::Entity& root) {
        rowLayout.Build(root);
        auto& reward = root.AddComponent<game::RewardAmountUI>();
        reward.image = &picture.In(root);
        reward.amountText = &amount.In(root);
      },
      /*carriesCube=*/false);
  const engine::EntityTemplate* goalRow = content.GoalRow();

  const WidgetLayout& won = content.Layout("won_popup");
  content.SetWonPopup(content.AddTemplate(
      "won_popup",
      [&won, row, level = won.Slot<engine::Text>("Level"), rewards = won.Place("Rewards"),
       twice = won.Slot<engine::Button>("DoubleRewards"),
       close = won.Slot<engine::Button>("Continue"),
       balances = Balances(won, content)](engine::Entity& root) {
        won.Build(root);
        balances.Bind(root);
        auto& popup = root.AddComponent<game::GameWonPopup>();
        popup.levelText = &level.In(root);
        popup.rewardPrefab = row;
        popup.rewardTransform = &rewards.In(root);
        engine::Button& doubling = twice.In(root);
        doubling.onClick.AddContentListener(&popup, [&popup] { popup.DoubleRewards(); });
        popup.doubleRewardsButton = &doubling;
        // The level is done: play stops while the popup shows, and going on leaves for the island.
        popup.OnOpen.AddContentListener(&popup, [&popup] { popup.PauseGame(); });
        close.In(root).onClick.AddContentListener(&popup, [&popup] {
          popup.ClosePopup();
          game::TimeController::EndGame();
          game::PlayLevel::Play(ISLAND_SCENE_INDEX);
        });
      },
      /*carriesCube=*/false));

  const WidgetLayout& start = content.Layout("start_popup");
  content.SetStartPopup(content.AddTemplate(
      "start_popup",
      [&start, goalRow, level = start.Slot<engine::Text>("Level"), goals = start.Place("Goals"),
       obstacles = start.Place("Obstacles"),
       play = start.Slot<engine::Button>("Play")](engine::Entity& root) {
        start.Build(root);
        auto& popup = root.AddComponent<game::GameStartPopup>();
        popup.levelText = &level.In(root);
        popup.requirementParent = &goals.In(root);
        popup.requirementPrefab = goalRow;
        popup.obstacleParent = &obstacles.In(root);
        popup.obstaclePrefab = goalRow;
        engine::Button& button = play.In(root);
        button.onClick.AddContentListener(&popup, [&popup] {
          popup.StartGame();
          popup.ResumeGame();
          popup.ClosePopup();
        });
        popup.playButton = &button;
      },
      /*carriesCube=*/false));

  const WidgetLayout& lost = content.Layout("lost_popup");
  content.SetLostPopup(content.AddTemplate(
      "lost_popup",
      [&lost, row, goalRow, timer = lost.Slot<engine::Text>("Timer"), goals = lost.Place("Goals"),
       lostItems = lost.Place("Lost"), coins = lost.Slot<engine::Button>("ContinueByCoins"),
       coinsLabel = lost.Slot<engine::Text>("ContinueByCoins/Label"),
       ad = lost.Slot<engine::Button>("ContinueByAd"),
       balances = Balances(lost, content)](engine::Entity& root) {
        lost.Build(root);
        balances.Bind(root);
        auto& popup = root.AddComponent<game::GameLostPopup>();
        // The runner stays where it fell while the player decides.
        popup.OnOpen.AddContentListener(&popup, [&popup] { popup.PauseGame(); });
        popup.timerText = &timer.In(root);
        popup.requirementParent = &goals.In(root);
        popup.requirementPrefab = goalRow;
        popup.lostItemsParent = &lostItems.In(root);
        popup.lostItemPrefab = row;
        engine::Button& byCoins = coins.In(root);
        byCoins.onClick.AddContentListener(&popup, [&popup] { popup.ContinueByCoins(); });
        popup.coinsButton = &byCoins;
        popup.coinsButtonText = &coinsLabel.In(root);
        engine::Button& byAd = ad.In(root);
        byAd.onClick.AddContentListener(&popup, [&popup] { popup.ContinueByAd(); });
        popup.adButton = &byAd;
        // Where the player goes when the countdown runs out.
        root.AddComponent<game::PlayLevel>().sceneIndex = ISLAND_SCENE_INDEX;
      },
      /*carriesCube=*/false));

  AddEndScreens(content);
}

}  // namespace content
