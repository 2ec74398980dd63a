#include "content/run_popups.h"

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "goals/reward_amount_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/game_won_popup.h"
#include "ui/play_level.h"

namespace content {
namespace {

engine::Entity& Panel(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                      engine::Vec2 size, engine::Vec2 offset = {}) {
  engine::Entity& entity = parent.CreateChild(name);
  entity.AddComponent<engine::RectTransform>().SetAnchored(anchor, size, offset);
  return entity;
}

engine::Text& Label(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                    engine::Vec2 size, const char* text) {
  auto& label = Panel(parent, name, anchor, size).AddComponent<engine::Text>();
  label.text = text;
  label.raycastTarget = false;
  return label;
}

engine::Button& ButtonIn(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                         const char* text, engine::Color color) {
  engine::Entity& entity = Panel(parent, name, anchor, {420, 130});
  auto& face = entity.AddComponent<engine::Image>();
  face.sprite = "button";
  face.color = color;
  Label(entity, "Label", {0.5f, 0.5f}, {400, 110}, text);
  return entity.AddComponent<engine::Button>();
}

void Backplate(engine::Entity& root) {
  root.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.5f}, {1100, 800});
  auto& plate = root.AddComponent<engine::Image>();
  plate.sprite = "panel";
  plate.color = {0.12f, 0.14f, 0.2f, 0.96f};
}

}  // namespace

void AddRunPopups(GameContent& content) {
  const engine::EntityTemplate* row = &content.AddTemplate(
      "reward_row",
      [](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.5f}, {220, 200});
        auto& reward = root.AddComponent<game::RewardAmountUI>();
        auto& picture =
            Panel(root, "Picture", {0.5f, 0.65f}, {120, 120}).AddComponent<engine::Image>();
        picture.raycastTarget = false;
        reward.image = &picture;
        reward.amountText = &Label(root, "Amount", {0.5f, 0.15f}, {200, 60}, "");
      },
      /*carriesCube=*/false);
  const engine::EntityTemplate* goalRow = content.GoalRow();

  content.SetWonPopup(content.AddTemplate(
      "won_popup",
      [row](engine::Entity& root) {
        Backplate(root);
        auto& popup = root.AddComponent<game::GameWonPopup>();
        Label(root, "Title", {0.5f, 0.9f}, {900, 110}, "LEVEL COMPLETE");
        popup.levelText = &Label(root, "Level", {0.5f, 0.78f}, {600, 80}, "{0}");
        popup.rewardPrefab = row;
        popup.rewardTransform = &Panel(root, "Rewards", {0.5f, 0.5f}, {1000, 220});
        engine::Button& twice =
            ButtonIn(root, "DoubleRewards", {0.3f, 0.15f}, "x2 (AD)", {0.85f, 0.55f, 0.15f, 1});
        twice.onClick.AddContentListener(&popup, [&popup] { popup.DoubleRewards(); });
        popup.doubleRewardsButton = &twice;
        // The level is done: play stops while the popup shows, and going on leaves for the island.
        popup.OnOpen.AddContentListener(&popup, [&popup] { popup.PauseGame(); });
        engine::Button& close =
            ButtonIn(root, "Continue", {0.7f, 0.15f}, "CONTINUE", {0.2f, 0.6f, 0.3f, 1});
        close.onClick.AddContentListener(&popup, [&popup] {
          popup.ClosePopup();
          game::TimeController::EndGame();
          game::PlayLevel::Play(ISLAND_SCENE_INDEX);
        });
      },
      /*carriesCube=*/false));

  content.SetStartPopup(content.AddTemplate(
      "start_popup",
      [goalRow](engine::Entity& root) {
        Backplate(root);
        auto& popup = root.AddComponent<game::GameStartPopup>();
        popup.levelText = &Label(root, "Level", {0.5f, 0.88f}, {800, 110}, "LEVEL {0}");
        Label(root, "GoalsTitle", {0.5f, 0.72f}, {600, 70}, "GOALS");
        popup.requirementParent = &Panel(root, "Goals", {0.5f, 0.6f}, {1000, 140});
        popup.requirementPrefab = goalRow;
        Label(root, "ObstaclesTitle", {0.5f, 0.45f}, {600, 70}, "AVOID");
        popup.obstacleParent = &Panel(root, "Obstacles", {0.5f, 0.33f}, {1000, 140});
        popup.obstaclePrefab = goalRow;
        engine::Button& play = ButtonIn(root, "Play", {0.5f, 0.12f}, "PLAY", {0.2f, 0.6f, 0.3f, 1});
        play.onClick.AddContentListener(&popup, [&popup] {
          popup.StartGame();
          popup.ResumeGame();
          popup.ClosePopup();
        });
        popup.playButton = &play;
      },
      /*carriesCube=*/false));

  content.SetLostPopup(content.AddTemplate(
      "lost_popup",
      [row, goalRow](engine::Entity& root) {
        Backplate(root);
        auto& popup = root.AddComponent<game::GameLostPopup>();
        Label(root, "Title", {0.5f, 0.9f}, {900, 110}, "OUT OF HEALTH");
        popup.timerText = &Label(root, "Timer", {0.5f, 0.78f}, {300, 100}, "5");
        popup.requirementParent = &Panel(root, "Goals", {0.5f, 0.58f}, {1000, 160});
        popup.requirementPrefab = goalRow;
        popup.lostItemsParent = &Panel(root, "Lost", {0.5f, 0.38f}, {1000, 200});
        popup.lostItemPrefab = row;
        engine::Button& coins =
            ButtonIn(root, "ContinueByCoins", {0.3f, 0.12f}, "", {0.9f, 0.7f, 0.2f, 1});
        coins.onClick.AddContentListener(&popup, [&popup] { popup.ContinueByCoins(); });
        popup.coinsButton = &coins;
        popup.coinsButtonText = coins.GetEntity().GetComponentInChildren<engine::Text>(true);
        popup.coinsButtonText->text = "CONTINUE {0}";
        engine::Button& ad =
            ButtonIn(root, "ContinueByAd", {0.7f, 0.12f}, "CONTINUE (AD)", {0.3f, 0.5f, 0.9f, 1});
        ad.onClick.AddContentListener(&popup, [&popup] { popup.ContinueByAd(); });
        popup.adButton = &ad;
        // Where the player goes when the countdown runs out.
        root.AddComponent<game::PlayLevel>().sceneIndex = ISLAND_SCENE_INDEX;
      },
      /*carriesCube=*/false));
}

}  // namespace content
