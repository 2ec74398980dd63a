#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data_asset_registry.h"
#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "goals/collection_requirement.h"
#include "goals/requirement_collection.h"
#include "goals/requirement_controller.h"
#include "goals/requirement_ui.h"
#include "goals/swipe_requirement.h"
#include "pickups/interactable.h"
#include "pickups/level_collectable.h"
#include "platform/memory_save_store.h"
#include "runner/input_controller.h"
#include "track/difficulty_setting.h"
#include "track/level_controller.h"

namespace game::testing {

// A goal row as the content builds one: the row, its tick, its two labels and its picture.
inline engine::EntityTemplate GoalRowTemplate() {
  return {"GoalRow", [](engine::Entity& root) {
            RequirementUI& row = root.AddComponent<RequirementUI>();
            row.requirementSuccessfullIcon = root.CreateChild("Tick").AddComponent<engine::Image>();
            row.currentValueText = root.CreateChild("Current").AddComponent<engine::Text>();
            row.requiredValueText = root.CreateChild("Needed").AddComponent<engine::Text>();
            row.reqImage = root.CreateChild("Icon").AddComponent<engine::Image>();
          }};
}

// A level pickup as the content builds one, named after its id.
inline engine::EntityTemplate PickupTemplate(const std::string& id) {
  return {id, [id](engine::Entity& root) { root.AddComponent<LevelCollectable>().id = id; }};
}

// Goal assets, a preset drawing from one collection, and the run's goal controller with its
// overlay. Pickups are touched and swipes made by raising their broadcasts, as the runner would.
class GoalRig : public ::testing::Test {
 protected:
  GoalRig() {
    SaveData::UseStore(store);
    preset.requirementCollections = {&drawn};
  }

  CollectionRequirement& CollectionGoal(const std::string& id, int amount,
                                        const engine::EntityTemplate& pickup) {
    auto& goal = *collections.emplace_back(std::make_unique<CollectionRequirement>());
    goal.id = id;
    goal.amount = amount;
    goal.collectable = &pickup;
    goal.icon = id + "_icon";
    DataAssetRegistry::Register(goal);
    return goal;
  }
  SwipeRequirement& SwipeGoal(const std::string& id, float maxSwipes) {
    auto& goal = *swipes.emplace_back(std::make_unique<SwipeRequirement>());
    goal.id = id;
    goal.maxSwipes = maxSwipes;
    DataAssetRegistry::Register(goal);
    return goal;
  }

  RequirementController& MakeController() {
    engine::Entity& entity = runtime.CreateEntity("Goals");
    canvas = &entity.CreateChild("Canvas");
    controller = &entity.AddComponent<RequirementController>();
    controller->canvas = canvas;
    controller->reqUIPrefab = &row;
    RequirementController::OnRequirementsCompleted.Subscribe(
        nullptr, [this](const std::vector<Requirement*>* goals) {
          announcements.push_back(goals ? std::optional(*goals) : std::nullopt);
        });
    return *controller;
  }
  // The run is set up: the track driver announces its preset.
  void SetUpRun() { LevelController::OnDifficultyChanged.Raise(preset); }

  RequirementUI& Row(int index) const {
    return *canvas->GetChild(index).GetComponent<RequirementUI>();
  }
  static std::string Shown(const RequirementUI& ui) { return ui.requiredValueText->text; }
  static bool Ticked(const RequirementUI& ui) {
    return ui.requirementSuccessfullIcon->GetEntity().ActiveSelf();
  }

  // A touch of a pickup of this id; the pickup sleeps so only the goals act on it.
  void Touch(const std::string& id) {
    engine::Entity& entity = runtime.CreateEntity("Touched");
    entity.SetActive(false);
    LevelCollectable& pickup = entity.AddComponent<LevelCollectable>();
    pickup.id = id;
    Interactable::OnInterract.Raise(pickup, *runner);
  }
  void Swipe() { InputController::OnSwipe.Raise(SwipeDirection::NORTH); }

  engine::Runtime runtime;
  engine::LogCapture log;
  platform::MemorySaveStore store;
  engine::Entity* runner = &runtime.CreateEntity("Runner");
  engine::EntityTemplate row = GoalRowTemplate();
  engine::EntityTemplate gem = PickupTemplate("gem");
  engine::EntityTemplate key = PickupTemplate("key");
  std::vector<std::unique_ptr<CollectionRequirement>> collections;
  std::vector<std::unique_ptr<SwipeRequirement>> swipes;
  RequirementCollection drawn;
  DifficultySetting preset;
  RequirementController* controller = nullptr;
  engine::Entity* canvas = nullptr;
  // Each announcement: the goal list, or none for a loss.
  std::vector<std::optional<std::vector<Requirement*>>> announcements;
};

}  // namespace game::testing
