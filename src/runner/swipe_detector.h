#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector.h"

namespace game {

// A plain touch-swipe recogniser: reports vertical swipes longer than a threshold, for derived
// components. Nothing in the game listens to it yet.
class SwipeDetector : public engine::Component {
 public:
  float swipeThreshold = 30;  // screen pixels
  engine::Vec2 fingerUp;      // where the current touch began
  engine::Vec2 fingerDown;    // the latest position recorded

  engine::Event<> OnSwipeUp;
  engine::Event<> OnSwipeDown;

  void OnFrame() override;

 private:
  void CheckSwipe();
};

}  // namespace game
