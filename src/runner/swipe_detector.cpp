/*
 * Measures a touch from where it began to where it ended and raises an event when the move is long
 * enough and mainly vertical.
 */
#include "runner/swipe_detector.h"

#include <cmath>

#include "engine/input.h"

namespace game {

void SwipeDetector::OnFrame() {
  for (const engine::Touch& touch : engine::Input::Get().Touches()) {
    if (touch.phase == engine::TouchPhase::Began) {
      fingerUp = touch.position;
      fingerDown = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended) {
      fingerDown = touch.position;
      CheckSwipe();
    }
  }
}

void SwipeDetector::CheckSwipe() {
  const float dy = fingerDown.y - fingerUp.y;
  const float dx = fingerDown.x - fingerUp.x;
  // With a threshold of 30, a move of (10, 40) counts, while (40, 40) fails because a tie is
  // refused.
  if (std::abs(dy) <= swipeThreshold || std::abs(dy) <= std::abs(dx)) return;
  if (dy > 0) {
    OnSwipeUp.Raise();
  } else {
    OnSwipeDown.Raise();
  }
  fingerUp = fingerDown;
}

}  // namespace game
