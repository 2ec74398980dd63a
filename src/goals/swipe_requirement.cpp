/*
 * Counts swipes against a limit from Init until a scene unloads. Each swipe within the limit sends
 * the remaining number to the goal's listeners; passing the limit only makes IsSuccess false.
 */
#include "goals/swipe_requirement.h"

#include "engine/runtime.h"
#include "runner/input_controller.h"

namespace game {

SwipeRequirement::~SwipeRequirement() {
  StopListening();
}

void SwipeRequirement::StopListening() {
  InputController::OnSwipe.Unsubscribe(this, &SwipeRequirement::InputController_OnSwipe);
  // The asset may be destroyed after the runtime, when there is no scene event left to leave.
  if (engine::Runtime::Exists()) {
    engine::Runtime::Current().Scenes().sceneUnloaded.Unsubscribe(
        this, &SwipeRequirement::SceneManager_OnSceneUnloaded);
  }
}

void SwipeRequirement::Init() {
  currentValue = 0;
  requiredValue = maxSwipes;
  if (engine::Runtime::Exists()) {
    // Unsubscribing first keeps one subscription however many runs this goal has served.
    InputController::OnSwipe.Unsubscribe(this, &SwipeRequirement::InputController_OnSwipe);
    InputController::OnSwipe.Subscribe(this, &SwipeRequirement::InputController_OnSwipe);
    auto& unloaded = engine::Runtime::Current().Scenes().sceneUnloaded;
    unloaded.Unsubscribe(this, &SwipeRequirement::SceneManager_OnSceneUnloaded);
    unloaded.Subscribe(this, &SwipeRequirement::SceneManager_OnSceneUnloaded);
  }
  RequirementUpdated(GetNeededToCollect());
}

void SwipeRequirement::InputController_OnSwipe(SwipeDirection /*direction*/) {
  // With a limit of 3, the third swipe sends 0; the fourth makes the count 4 and sends nothing.
  currentValue += 1;
  // Past the limit the row keeps showing 0.
  if (IsSuccess()) RequirementUpdated(GetNeededToCollect());
}

void SwipeRequirement::SceneManager_OnSceneUnloaded(const engine::SceneInfo& /*scene*/) {
  // Swipes made after the run's scene is gone must not count; the next Init subscribes again.
  InputController::OnSwipe.Unsubscribe(this, &SwipeRequirement::InputController_OnSwipe);
}

}  // namespace game
