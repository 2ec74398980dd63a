/*
 * Picks the goals of a run when the difficulty is set, resets them, and turns goal and health
 * events into one result. OnRequirementsCompleted carries that result out: the goal list for a
 * win, null for a loss. The goals being listened to are kept in heardGoals, which is emptied
 * before either result is raised, so an ended run stays quiet until a revival subscribes again.
 */
#include "goals/requirement_controller.h"

#include <algorithm>

#include "core/world_save_data.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "goals/requirement_ui.h"
#include "runner/health.h"
#include "track/difficulty_setting.h"
#include "track/level_controller.h"

namespace game {
namespace {

// The stored goals when every one of them still resolves; otherwise a fresh draw of the preset.
std::vector<Requirement*> ChooseGoals(const DifficultySetting& difficulty) {
  const PlayerData record = WorldSaveData::GetPlayerData();
  if (record.nextLevelSettings) {
    const std::vector<Requirement*>& stored = record.nextLevelSettings->requirements;
    // One null entry rejects the whole stored list: three goals with one unresolved lead to a
    // fresh draw, not to a run with two goals.
    if (!stored.empty() && std::find(stored.begin(), stored.end(), nullptr) == stored.end()) {
      return stored;
    }
  }
  const std::vector<Requirement*>& drawn = difficulty.RandomRequirements();
  if (std::find(drawn.begin(), drawn.end(), nullptr) != drawn.end()) {
    throw engine::InvalidOperationError("A goal collection of the preset holds a missing goal");
  }
  return drawn;
}

}  // namespace

void RequirementController::OnCreate() {
  Singleton::OnCreate();
  // A duplicate that is not the instance must not replace the function the driver already holds.
  if (Instance() != this) return;
  OfferGoalsToTrackDriver();
}

void RequirementController::OnEnable() {
  LevelController::OnDifficultyChanged.Subscribe(
      this, &RequirementController::LevelController_OnDifficultyChanged);
  Health::OnHealthDepleted.Subscribe(this, &RequirementController::Health_OnHealthDepleted);
  Health::OnRevive.Subscribe(this, &RequirementController::Health_OnRevive);
}

void RequirementController::OnDisable() {
  LevelController::OnDifficultyChanged.Unsubscribe(
      this, &RequirementController::LevelController_OnDifficultyChanged);
  Health::OnHealthDepleted.Unsubscribe(this, &RequirementController::Health_OnHealthDepleted);
  Health::OnRevive.Unsubscribe(this, &RequirementController::Health_OnRevive);
}

// The goals outlive this controller in a game; their lists must not keep it.
void RequirementController::OnDestroy() {
  UnsubscribeFromGoals();
}

void RequirementController::LevelController_OnDifficultyChanged(
    const DifficultySetting& difficulty) {
  // A driver made after this controller has not been offered the goals yet.
  OfferGoalsToTrackDriver();
  // A second set-up must not leave the first set's goals calling in.
  UnsubscribeFromGoals();
  requirements = ChooseGoals(difficulty);
  SubscribeToGoals();
  // The row is bound before its goal is reset, so an update raised by the goal's Init reaches it.
  // A swipe goal with a limit of 5 and 3 swipes left over from the last run first shows "2 left",
  // then "5 left".
  for (Requirement* goal : requirements) {
    if (reqUIPrefab) {
      engine::Entity& row = GetRuntime().Instantiate(*reqUIPrefab, canvas.Get());
      if (RequirementUI* ui = row.GetComponentInChildren<RequirementUI>()) ui->Init(*goal);
    }
    goal->Init();
  }
}

void RequirementController::Health_OnHealthDepleted() {
  // A goal that completes after the health is gone must not turn the loss into a win. The
  // requirements list stays, so Health_OnRevive can subscribe to the same goals with their
  // progress intact.
  UnsubscribeFromGoals();
  OnRequirementsCompleted.Raise(nullptr);
}

void RequirementController::Health_OnRevive() {
  SubscribeToGoals();
}

void RequirementController::Requirement_OnRequirementCompleted() {
  // Any one goal's event leads here, so all are checked. A swipe goal always counts as complete
  // and never delays the win.
  for (const Requirement* goal : requirements) {
    if (!goal->IsComplete()) return;
  }
  // Goals may report completion again on later changes, so listening stops before the win is
  // raised.
  UnsubscribeFromGoals();
  OnRequirementsCompleted.Raise(&requirements);
}

void RequirementController::OfferGoalsToTrackDriver() {
  LevelController* driver = LevelController::Instance();
  if (!driver) return;
  // The list is read at each call, so goals chosen later are seen too. Once this controller is
  // gone, the driver gets an empty list.
  driver->seams.runGoals = [self = engine::Ref<RequirementController>(this)] {
    return self ? self->requirements : std::vector<Requirement*>{};
  };
}

void RequirementController::SubscribeToGoals() {
  for (Requirement* goal : requirements) {
    // Heard once: a revival without a loss must not make one completion count twice.
    if (std::find(heardGoals.begin(), heardGoals.end(), goal) != heardGoals.end()) continue;
    goal->OnRequirementCompleted.Subscribe(
        this, &RequirementController::Requirement_OnRequirementCompleted);
    heardGoals.emplace_back(goal);
  }
}

void RequirementController::UnsubscribeFromGoals() {
  for (const engine::Ref<Requirement>& heard : heardGoals) {
    if (Requirement* goal = heard.Get()) {
      goal->OnRequirementCompleted.Unsubscribe(
          this, &RequirementController::Requirement_OnRequirementCompleted);
    }
  }
  heardGoals.clear();
}

}  // namespace game
