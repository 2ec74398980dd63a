/*
 * Sets up a run at its end, so that a test can raise an outcome and look at what follows. The
 * constructor prepares the build list and the simulated ads, builds the track, then adds the
 * services and the outcome entity, with a frame after each stage. EndRun fills in the tally and
 * distance score and raises the event that reports the goals. OpenPopup, Texts, Amount, StoredXP
 * and the list of loaded scenes then show the result. Popups are built from templates that point
 * into the fixture, so they must not be used beyond its life.
 */
#pragma once

#include <gtest/gtest.h>
#include "case_name.h"

#include <deque>
#include <string>
#include <vector>

#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "goals/level_finished.h"
#include "goals/requirement.h"
#include "goals/requirement_controller.h"
#include "goals/requirement_ui.h"
#include "goals/reward_amount_ui.h"
#include "monetisation/ad_player.h"
#include "monetisation/ad_shower.h"
#include "pickups/collection_manager.h"
#include "platform/notification_widget.h"
#include "platform/simulated_ads.h"
#include "progression/inventory_fixture.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "runner/collectable_score_manager.h"
#include "runner/distance_score_manager.h"
#include "runner/distance_tracker.h"
#include "track/track_scene.h"
#include "ui/custom_popup_opener.h"
#include "ui/game_lost_popup.h"
#include "ui/game_won_popup.h"
#include "ui/level_loader.h"
#include "ui/notification_handler.h"
#include "ui/play_level.h"
#include "ui/ui_manager.h"

namespace game::testing {

// A goal whose state the test sets.
class SetGoal : public Requirement {
 public:
  // The score and icon belong to the base class, so they are assigned in the body; a member
  // initialiser list cannot name them.
  SetGoal(float goalScore, bool complete, bool success) : complete_(complete), success_(success) {
    score = goalScore;
    icon = "goal";
  }
  bool IsComplete() const override { return complete_; }
  bool IsSuccess() const override { return success_; }

 private:
  // Both answers are fixed at construction, so a goal keeps its state however often it is asked.
  bool complete_;
  bool success_;
};

// Goals of a test, kept until the runtime is gone: the goal controller lets go of them as it is
// destroyed.
struct GoalStore {
  // A deque, because adding at its end leaves earlier elements where they are and the pointers
  // Goal gave out stay valid; a vector could move them. Bases are destroyed in reverse order, so
  // as the first base of RunEndScene this outlives the whole of TrackScene.
  std::deque<SetGoal> storedGoals;
};

// A played run at its end: the track scene with the inventory, experience, popups, ads, scene
// loading, the run's tally and score, the goal controller and the run outcome. Scene 1 of the
// build list is "Home".
class RunEndScene : protected GoalStore, public TrackScene {
 protected:
  // The templates and items below are member initialisers, so they exist before this body runs and
  // BuildServices can take their addresses.
  RunEndScene() {
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    // The position in the list is the scene index: Run is 0 and Home is 1, the index the lost
    // popup's PlayLevel is given.
    runtime.Scenes().SetBuildList(
        {{"Run", [](engine::Scene&) {}}, {"Home", [](engine::Scene&) {}}});
    // Records each scene load reported from here on, so a test can check which scene was opened
    // and how often.
    runtime.Scenes().sceneLoaded.Subscribe(
        nullptr, [this](const engine::SceneInfo& scene) { loaded.push_back(scene.name); });
    ads.readyAfter = platform::SimulatedAds::Delay::Frames(1);
    // A shown ad stays up until the test ends it, which lets a test look at the state while the ad
    // is showing.
    ads.showLength = platform::SimulatedAds::Delay::Never();
    Build();
    Frame();
    BuildServices();
    Frame();
  }

  void BuildServices() {
    engine::Entity& inventoryEntity = runtime.CreateEntity("inventory");
    // Switched on again only after all five items are assigned, so that the manager does not wake
    // with some of them missing.
    inventoryEntity.SetActive(false);
    ItemManager& inventory = inventoryEntity.AddComponent<ItemManager>();
    inventory.artifact = &artifact;
    inventory.coin = &coin;
    inventory.boxSimple = &box;
    inventory.freeRolls = &freeRolls;
    inventory.moves = &moves;
    inventoryEntity.SetActive(true);
    runtime.CreateEntity("xp").AddComponent<XPManager>();
    runtime.CreateEntity("loader").AddComponent<LevelLoader>();

    engine::Entity& canvas = runtime.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>();
    // The popup opener places popups under this stretched child, while notifications go directly
    // under the canvas.
    engine::Entity& parent = canvas.CreateChild("PopupParent");
    parent.AddComponent<engine::RectTransform>().Stretch();
    engine::Entity& ui = runtime.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &parent;
    ui.AddComponent<UIManager>();
    NotificationHandler& notifications = ui.AddComponent<NotificationHandler>();
    notifications.alertNotificationPrefab = &alertTemplate;
    notifications.infoNotificationPrefab = &alertTemplate;  // the thanks for a watched ad
    notifications.parent = canvas.GetComponent<engine::Canvas>();
    ui.AddComponent<AdPlayer>();
    ui.AddComponent<AdShower>();

    engine::Entity& level = runtime.CreateEntity("Outcome");
    level.SetActive(false);  // fields first, as the content sets them before creation
    tally = &level.AddComponent<CollectionManager>();
    tracker = &level.AddComponent<DistanceTracker>();
    // The tracker shares the health of the track scene's player, so both parts of the fixture see
    // the same run.
    tracker->health = health;
    distanceScore = &level.AddComponent<DistanceScoreManager>();
    distanceScore->tracker = tracker;
    pickupScore = &level.AddComponent<CollectableScoreManager>();
    goalController = &level.AddComponent<RequirementController>();
    finished = &level.AddComponent<LevelFinished>();
    finished->scoreSprite = "score";
    finished->gameWonPopup = &wonTemplate;
    finished->gameLostPopup = &lostTemplate;
    finished->levelCompleteReward = &artifact;
    // Five differs from the two artifacts that EndRun puts in the tally, so a test can tell the
    // completion reward from the pickups.
    finished->rewardAmount = 5;
    level.SetActive(true);
  }

  // Ends the run with the tally, distance score and goal list given; no list loses it.
  void EndRun(int coinsPickedUp, float score, const std::vector<Requirement*>* completed) {
    // Replaces the whole tally: EndRun(7, ...) leaves 7 coins and 2 artifacts whatever the run had
    // collected. Tally and score are set before the event is raised, so its listeners find them in
    // place.
    tally->collectedItems = {{"coin", coinsPickedUp}, {"artifact", 2}};
    distanceScore->score = score;
    OnEnd(completed);
  }
  // Raises the static event directly, so a test chooses the outcome without the goal controller
  // having to reach it. The event carries a pointer to the list, so a non-null list must live
  // through the call.
  static void OnEnd(const std::vector<Requirement*>* completed) {
    RequirementController::OnRequirementsCompleted.Raise(completed);
  }

  // The fixture owns the goal; the caller only borrows the pointer.
  Requirement* Goal(float goalScore, bool complete, bool success) {
    return &storedGoals.emplace_back(goalScore, complete, success);
  }

  // Returns null when no popup is open and also when the open one is of another kind, so a
  // non-null OpenPopup<GameWonPopup>() proves both that a popup opened and that it is the won one.
  template <class Popup>
  Popup* OpenPopup() {
    engine::Entity* open = UIManager::Instance()->OpenPopupEntity();
    return open ? open->GetComponent<Popup>() : nullptr;
  }
  // Looks the item up by key in the manager, so it reads the amount the game would use. The result
  // is not checked for null, so the item must be one the manager knows.
  int Amount(const Item& item) { return ItemManager::Instance()->GetItem(item.key)->GetAmount(); }
  // Reads the saved player data and not the XPManager, so it shows what was stored.
  static float StoredXP() { return WorldSaveData::GetPlayerData().currentXP; }
  // Lists the amounts in child order. A null parent gives an empty list and children without a
  // reward row are skipped, so goal rows, which carry RequirementUI, add nothing.
  static std::vector<std::string> Texts(const engine::Entity* parent) {
    std::vector<std::string> texts;
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
      if (auto* row = parent->GetChild(i).GetComponentInChildren<RewardAmountUI>(true)) {
        texts.push_back(row->amountText->text);
      }
    }
    return texts;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Wires both fields the row writes to, so it can be initialised as soon as it is instantiated.
  static void BuildRewardRow(engine::Entity& root) {
    auto& row = root.AddComponent<RewardAmountUI>();
    row.amountText = &root.CreateChild("amount").AddComponent<engine::Text>();
    row.image = &root.CreateChild("image").AddComponent<engine::Image>();
  }
  static void BuildGoalRow(engine::Entity& root) {
    auto& row = root.AddComponent<RequirementUI>();
    row.requiredValueText = &root.CreateChild("needed").AddComponent<engine::Text>();
    row.reqImage = &root.CreateChild("image").AddComponent<engine::Image>();
    // Starts as a plain child image; the row itself has to switch it to match its goal.
    row.requirementSuccessfullIcon = &root.CreateChild("tick").AddComponent<engine::Image>();
  }

  platform::SimulatedAds& ads = platform::SimulatedAds::Get();
  Item coin = MakeItem("coin", 0);
  Item artifact = MakeItem("artifact", 0);
  Item box = MakeItem("box_simple", 0);
  Item freeRolls = MakeItem("free_rolls", 0);
  Item moves = MakeItem("moves", 0);
  engine::EntityTemplate rewardRow{"RewardRow", BuildRewardRow};
  engine::EntityTemplate goalRow{"GoalRow", BuildGoalRow};
  engine::EntityTemplate alertTemplate{
      "Alert", [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
  // The lambda captures this because each popup is wired to the fixture's own row template.
  engine::EntityTemplate wonTemplate{
      "Won", [this](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<GameWonPopup>();
        popup.levelText = &root.CreateChild("level").AddComponent<engine::Text>();
        popup.rewardPrefab = &rewardRow;
        popup.rewardTransform = &root.CreateChild("rewards");
        popup.doubleRewardsButton = &root.CreateChild("double").AddComponent<engine::Button>();
      }};
  engine::EntityTemplate lostTemplate{
      "Lost", [this](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<GameLostPopup>();
        popup.adButton = &root.CreateChild("ad").AddComponent<engine::Button>();
        popup.coinsButton = &root.CreateChild("coins").AddComponent<engine::Button>();
        popup.coinsButtonText = &root.CreateChild("price").AddComponent<engine::Text>();
        // The placeholder text is set while the popup is being built, so it is there before the
        // popup has a price to fill in.
        popup.coinsButtonText->text = "PAY {0}";
        popup.timerText = &root.CreateChild("timer").AddComponent<engine::Text>();
        popup.requirementParent = &root.CreateChild("goals");
        popup.lostItemsParent = &root.CreateChild("lost");
        // Goals and lost items use different row templates under separate parents, so a test can
        // inspect each list by itself.
        popup.requirementPrefab = &goalRow;
        popup.lostItemPrefab = &rewardRow;
        root.AddComponent<PlayLevel>().sceneIndex = 1;
      }};

  // These pointers are null until BuildServices runs. The components belong to entities of the
  // runtime, so nothing here deletes them.
  CollectionManager* tally = nullptr;
  DistanceTracker* tracker = nullptr;
  DistanceScoreManager* distanceScore = nullptr;
  CollectableScoreManager* pickupScore = nullptr;  // scores nothing unless a test sets its score
  RequirementController* goalController = nullptr;
  LevelFinished* finished = nullptr;
  std::vector<std::string> loaded;
};

}  // namespace game::testing
