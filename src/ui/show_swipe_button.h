#pragma once

#include "engine/component.h"
#include "runner/swipe_direction.h"

namespace game {

// The hint on the run's overlay that shows how to turn cubes, until the player has swiped more
// often than the threshold; the count is kept when the hint is shown again.
class ShowSwipeButton : public engine::Component {
 public:
  int swipeAmountThreshhold = 3;  // designer-set
  int swipes = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void InputController_OnSwipe(SwipeDirection direction);
};

}  // namespace game
