/*
 * Counts swipes while enabled and switches its own entity off once the count passes the threshold.
 * Until then it hides the hint through the canvas group and not the entity, so the component stays
 * enabled and can hear play start.
 */
#include "ui/show_swipe_button.h"

#include "core/time_controller.h"
#include "engine/entity.h"
#include "runner/input_controller.h"

namespace game {

void ShowSwipeButton::OnEnable() {
  InputController::OnSwipe.Subscribe(this, &ShowSwipeButton::InputController_OnSwipe);
  TimeController::OnStart.Subscribe(this, &ShowSwipeButton::TimeController_OnStart);
  // Play may have started before this subscribed, so the current state is read as well.
  Show(TimeController::HasStarted());
}

// The group may be given after the component woke.
void ShowSwipeButton::OnFirstFrame() {
  Show(TimeController::HasStarted());
}

void ShowSwipeButton::OnDisable() {
  InputController::OnSwipe.Unsubscribe(this, &ShowSwipeButton::InputController_OnSwipe);
  TimeController::OnStart.Unsubscribe(this, &ShowSwipeButton::TimeController_OnStart);
}

void ShowSwipeButton::InputController_OnSwipe(SwipeDirection) {
  ++swipes;
  // With a threshold of 3 the fourth swipe hides the hint. The count is not reset, so a hint shown
  // again goes at the next swipe.
  if (swipes > swipeAmountThreshhold) GetEntity().SetActive(false);
}

void ShowSwipeButton::TimeController_OnStart() {
  Show(true);
}

void ShowSwipeButton::Show(bool shown) {
  engine::CanvasGroup* hint = group.Get();
  if (!hint) return;
  hint->alpha = shown ? 1.f : 0.f;
  hint->interactable = shown;
  hint->blocksRaycasts = shown;
}

}  // namespace game
