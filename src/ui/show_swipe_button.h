#pragma once

#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/object.h"
#include "runner/swipe_direction.h"

namespace game {

// The hint on the run's overlay that shows how to turn cubes, until the player has swiped more
// often than the threshold; the count is kept when the hint is shown again. It stays out of sight
// until play starts: under the start popup it would only peek out from the popup's edge.
class ShowSwipeButton : public engine::Component {
 public:
  int swipeAmountThreshhold = 3;  // designer-set
  int swipes = 0;
  // Designer-set: the group that shows and hides the hint; none shows it all along.
  engine::Ref<engine::CanvasGroup> group;

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  void InputController_OnSwipe(SwipeDirection direction);
  void TimeController_OnStart();
  void Show(bool shown);
};

}  // namespace game
