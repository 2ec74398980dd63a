#include "ui/show_swipe_button.h"

#include "engine/entity.h"
#include "runner/input_controller.h"

namespace game {

void ShowSwipeButton::OnEnable() {
  InputController::OnSwipe.Subscribe(this, &ShowSwipeButton::InputController_OnSwipe);
}

void ShowSwipeButton::OnDisable() {
  InputController::OnSwipe.Unsubscribe(this, &ShowSwipeButton::InputController_OnSwipe);
}

void ShowSwipeButton::InputController_OnSwipe(SwipeDirection) {
  ++swipes;
  if (swipes > swipeAmountThreshhold) GetEntity().SetActive(false);
}

}  // namespace game
