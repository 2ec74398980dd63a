#include "content/run_popups.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/widget_layout.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "goals/ad_buttons.h"
#include "goals/continue_level.h"
#include "goals/level_finished.h"
#include "goals/requirement.h"
#include "goals/requirement_controller.h"
#include "goals/reward_amount_ui.h"
#include "goals/ui_listener.h"
#include "progression/xp_meter.h"
#include "ui/custom_popup.h"
#include "ui/game_data_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/game_won_popup.h"
#include "ui/next_level_button.h"
#include "ui/play_level.h"
#include "ui/restart_level.h"
#include "ui/reward_box.h"
#include "ui/reward_caption.h"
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

// What the run's end screen tells the player when the continue ad was skipped or failed.
constexpr const char* AD_NOT_WATCHED = "The ad was not watched, so the run could not go on.";

// The record of the run as it ended; a won run lists the goals it completed.
game::GameData FinishedRun(bool won) {
  game::GameData data;
  if (const auto* finished = engine::Runtime::Current().FindComponent<game::LevelFinished>()) {
    data = finished->MakeGameData();
  }
  const game::RequirementController* goals = game::RequirementController::Instance();
  if (!won || !goals) return data;
  for (game::Requirement* goal : goals->GetRequirements()) {
    if (goal && goal->IsComplete()) data.CompletedRequirements.push_back(goal);
  }
  return data;
}

// The end screens: the run's distance, coins, score and completed goals, the player's level, and
// the ways on: back to the island or into the next run; the lost one also offers the continues
// left and says when an unwatched ad ended the run.
void AddEndScreens(GameContent& content, const engine::EntityTemplate* row) {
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

  auto endScreen = [&content, box, row ](const char* id, bool won) -> auto& {
    const WidgetLayout& layout = content.Layout(id);
    std::optional<WidgetSlot<engine::Button>> byCoins, byAd;
    std::optional<WidgetSlot<engine::Entity>> paid;
    std::optional<WidgetSlot<engine::Text>> notice;
    if (won) {
      paid = layout.Place("Paid");
    } else {
      byCoins = layout.Slot<engine::Button>("ContinueByCoins");
      byAd = layout.Slot<engine::Button>("ContinueByAd");
      notice = layout.Slot<engine::Text>("Notice");
    }
    const std::string play = won ? "Next" : "Retry";
    return content.AddTemplate(
        id,
        [&layout, box, row, paid, notice, byCoins, byAd,
         coins = layout.Slot<engine::Text>("CoinsPanel/Coins"),
         score = layout.Slot<engine::Text>("ScorePanel/Score"),
         distance = layout.Slot<engine::Text>("Distance"), rewards = layout.Place("Rewards"),
         levelPanel = layout.Place("Level"),
         level = layout.Slot<engine::Text>("Level/Badge/Number"),
         meter = layout.Slot<engine::Slider>("Level/Meter"),
         progress = layout.Slot<engine::Text>("Level/Progress"),
         coinsLabel = byCoins ? std::optional(layout.Slot<engine::Text>("ContinueByCoins/Label"))
                              : std::nullopt,
         island = layout.Slot<engine::Button>("Island"), next = layout.Slot<engine::Button>(play),
         nextLabel = layout.Slot<engine::Text>(play + "/Label"),
         costs = content.ContinueCosts()](engine::Entity& root) {
          layout.Build(root);
          root.AddComponent<game::CustomPopup>();
          // The lost screen's display also offers the continues, and needs them made first.
          game::ContinueLevel* continuing = nullptr;
          if (byCoins) {
            continuing = &root.AddComponent<game::ContinueLevel>();
            continuing->restartCost = costs;
          }
          game::GameDataUI* shown = nullptr;
          if (continuing) {
            auto& offers = root.AddComponent<game::AdButtons>();
            offers.continueLevel = continuing;
            offers.coinButton = &byCoins->In(root).GetEntity();
            offers.coinButtonText = &coinsLabel->In(root);
            offers.adButton = &byAd->In(root).GetEntity();
            shown = &offers;
          } else {
            shown = &root.AddComponent<game::GameDataUI>();
          }
          game::GameDataUI& display = *shown;
          display.coinTextFormat = coins.In(root).text;
          display.coinText = &coins.In(root);
          display.scoreTextFormat = score.In(root).text;
          display.scoreText = &score.In(root);
          display.distanceTextFormat = distance.In(root).text;
          display.distanceText = &distance.In(root);
          display.rewardBoxPrefab = box;
          display.rewardBoxParent = &rewards.In(root);
          if (paid) {
            display.rewardRowPrefab = row;
            display.rewardRowParent = &paid->In(root);
          }
          if (notice) display.noticeText = &notice->In(root);

          auto& experience = levelPanel.In(root).AddComponent<game::XPMeter>();
          experience.levelText = &level.In(root);
          experience.image = &meter.In(root);
          experience.text = &progress.In(root);

          island.In(root).onClick.AddContentListener(
              &display, [] { game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX); });
          // The next run, or this level again, drawn afresh by the reloaded run scene.
          engine::Button& playOn = next.In(root);
          playOn.GetEntity().AddComponent<game::NextLevelButton>().buttonText = &nextLabel.In(root);
          auto& restart = playOn.GetEntity().AddComponent<game::RestartLevel>();
          playOn.onClick.AddContentListener(&restart, [&restart] {
            game::TimeController::EndGame();
            restart.RestartGame();
          });

          if (!continuing) return;
          byCoins->In(root).onClick.AddContentListener(
              continuing, [continuing] { continuing->ContinueByCoins(); });
          byAd->In(root).onClick.AddContentListener(continuing,
                                                    [continuing] { continuing->ContinueByAd(); });
        },
        /*carriesCube=*/false);
  };
  const engine::EntityTemplate& won = endScreen("end_screen_won", true);
  content.SetEndScreens(won, endScreen("end_screen_lost", false));
}

}  // namespace

void AddRunPopups(GameContent& content) {
  const WidgetLayout& rowLayout = content.Layout("reward_row");
  const engine::EntityTemplate* row = &content.AddTemplate(
      "reward_row",
      [&rowLayout, picture = rowLayout.Slot<engine::Image>("Picture"),
       amount = rowLayout.Slot<engine::Text>("Amount"),
       caption = rowLayout.Slot<engine::Text>("Label")](engine::Entity& root) {
        rowLayout.Build(root);
        auto& reward = root.AddComponent<game::RewardAmountUI>();
        reward.image = &picture.In(root);
        reward.amountText = &amount.In(root);
        root.AddComponent<game::RewardCaption>().captionText = &caption.In(root);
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
        // Going on shows the run's end screen, with what the run paid, doubled when it was.
        close.In(root).onClick.AddContentListener(&popup, [&popup] {
          std::vector<game::RewardAmount> paid = popup.rewards;
          if (popup.HasDoubled()) {
            for (game::RewardAmount& reward : paid) reward.amount *= 2;
          }
          popup.ClosePopup();
          if (game::UIListener* screens = game::UIListener::Instance()) {
            screens->ShowWinScreen(FinishedRun(true), std::move(paid));
          } else {
            game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
          }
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
       decline = lost.Slot<engine::Button>("Decline"),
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
        decline.In(root).onClick.AddContentListener(&popup, [&popup] { popup.Decline(); });
        // A run that goes on no more ends on its end screen, which says when an unwatched ad was
        // why; with no end screen in the level the player goes to the island at once.
        popup.OnRunOver.AddContentListener(&popup, [](bool adNotWatched) {
          game::UIListener* screens = game::UIListener::Instance();
          if (!screens) {
            game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
            return;
          }
          screens->ShowLossScreen(FinishedRun(false), adNotWatched ? AD_NOT_WATCHED : "");
        });
        root.AddComponent<game::PlayLevel>().sceneIndex = ISLAND_SCENE_INDEX;
      },
      /*carriesCube=*/false));

  AddEndScreens(content, row);
}

}  // namespace content
