/*
 * Runs a toast as a clock. Launching stores its look and texts, zeroes the elapsed time and places
 * the rectangle; each frame then adds unscaled time until the duration is reached. The phase and
 * its progress are not stored but worked out on demand from the elapsed time, the duration and two
 * flags. When time is up, the entity is given up for destruction and the completion callback runs
 * last.
 */
#include "platform/notification_widget.h"

#include <algorithm>
#include <utility>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace platform {

void NotificationWidget::Launch(NotificationAnimation animation, NotificationPosition position,
                                float duration, std::string title, std::string message) {
  animation_ = animation;
  position_ = position;
  // A negative duration counts as 0, which ends the toast on its next frame.
  duration_ = std::max(duration, 0.f);
  elapsed_ = 0;
  launched_ = true;
  done_ = false;
  title_ = std::move(title);
  message_ = std::move(message);
  if (engine::Text* label = titleText.Get()) label->text = title_;
  if (engine::Text* label = messageText.Get()) label->text = message_;
  Place();
}

void NotificationWidget::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Read before the anchors move, because a stretched rectangle's size depends on them. Once both
  // anchors meet in one point, sizeDelta alone is the size.
  const engine::Vec2 size = rect->Size();
  // Positions run left to right, then top to bottom.
  const int index = static_cast<int>(position_);
  // BottomCenter is index 7: column 7 % 3 / 2 = 0.5 and row 7 / 3 / 2 = 1, which gives the anchor
  // (0.5, 0), since y counts upwards.
  const float column = static_cast<float>(index % 3) / 2, row = static_cast<float>(index / 3) / 2;
  const engine::Vec2 anchor{column, 1 - row};
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  // Kept clear of notches and bars: the margin counts from the safe area's edges.
  const engine::Canvas* canvas = rect->GetCanvas();
  // Insets are divided by the scale factor to get canvas units: 90 at factor 3 is 30, plus the
  // margin makes 70.
  const float factor = canvas ? canvas->ScaleFactor() : 1;
  const engine::SafeInsets& insets = engine::Screen::Get().safeInsets;
  const float left = static_cast<float>(insets.left) / factor + EDGE_MARGIN;
  const float right = static_cast<float>(insets.right) / factor + EDGE_MARGIN;
  const float bottom = static_cast<float>(insets.bottom) / factor + EDGE_MARGIN;
  const float top = static_cast<float>(insets.top) / factor + EDGE_MARGIN;
  // At either end the offset points inwards. In the middle it is half the difference of the
  // margins, which centres the toast in the safe area: 100 and 40 shift it by 30.
  auto along = [](float at, float low, float high) {
    return at == 0 ? low : at == 1 ? -high : (low - high) / 2;
  };
  rect->anchoredPosition = {along(column, left, right), along(anchor.y, bottom, top)};
}

// A duration of 1 gives 0.2 seconds; from 1.5 upwards the cap of 0.3 holds. At a fifth of the
// duration or less, coming in and going out cannot overlap.
float NotificationWidget::EntranceSeconds() const {
  return std::min(duration_ * ENTRANCE_SHARE, ENTRANCE_SECONDS);
}

// With a duration of 5, Entering lasts until 0.3, Showing until 4.7, then Leaving. A zero duration
// skips straight to Leaving.
NotificationPhase NotificationWidget::Phase() const {
  if (!launched_) return NotificationPhase::Idle;
  if (done_) return NotificationPhase::Done;
  const float entrance = EntranceSeconds();
  if (elapsed_ < entrance) return NotificationPhase::Entering;
  if (elapsed_ < duration_ - entrance) return NotificationPhase::Showing;
  return NotificationPhase::Leaving;
}

float NotificationWidget::PhaseProgress() const {
  const float entrance = EntranceSeconds();
  switch (Phase()) {
    case NotificationPhase::Idle:
      return 0;
    case NotificationPhase::Entering:
      // Entering requires elapsed_ below entrance, so the divisor is above zero here; Leaving has
      // to test for it.
      return elapsed_ / entrance;
    case NotificationPhase::Leaving:
      return entrance > 0 ? std::min((elapsed_ - (duration_ - entrance)) / entrance, 1.f) : 1.f;
    case NotificationPhase::Showing:
    case NotificationPhase::Done:
      return 1;
  }
  return 1;
}

void NotificationWidget::OnFrame() {
  if (!launched_ || done_) return;
  elapsed_ += GetRuntime().time.unscaledDeltaTime;
  if (elapsed_ < duration_) return;
  done_ = true;
  // Moved out first: the callback may launch or replace what it belongs to.
  std::function<void()> onComplete = std::move(onComplete_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  onComplete_ = nullptr;
  GetRuntime().Destroy(GetEntity());
  // Runs from the local copy and touches no member afterwards.
  if (onComplete) onComplete();
}

}  // namespace platform
