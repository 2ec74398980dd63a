/*
 * Turns elapsed time or a notification's phase into a pose of offset, scale and alpha, and applies
 * such a pose to a layout rectangle. No state is kept between calls. Both easing curves run from 0
 * to 1, so a finished animation lands on the layout; Apply leaves alpha to its caller.
 */
#include "frontend/ui_motion.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using platform::NotificationAnimation;
using platform::NotificationPhase;

namespace {

float EaseOutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}

// Overshoots before settling: the peak is about 1.10 near t = 0.58, then it falls back to 1.
float EaseOutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

UiPose UiMotion::PopupOpening(float secondsOpen) {
  float t = std::clamp(secondsOpen / POPUP_OPEN_SECONDS, 0.f, 1.f);
  // The scale goes from 0.85 through about 1.015 to 1; alpha is full at t = 0.625.
  return {{}, 0.85f + 0.15f * EaseOutBack(t), std::min(1.f, t * 1.6f)};
}

UiPose UiMotion::Notification(const platform::NotificationWidget& widget, const engine::Rect& rect,
                              engine::Vec2 canvasSize) {
  const NotificationPhase phase = widget.Phase();
  if (phase == NotificationPhase::Idle || phase == NotificationPhase::Done) return {{}, 1, 0};
  const float progress = std::clamp(widget.PhaseProgress(), 0.f, 1.f);
  float shown = 1;  // 0 away, 1 in place
  if (phase == NotificationPhase::Entering) shown = progress;
  if (phase == NotificationPhase::Leaving) shown = 1 - progress;
  const float eased = EaseOutCubic(shown);
  const float away = 1 - eased;
  UiPose pose;
  switch (widget.Animation()) {
    case NotificationAnimation::Pop:
      pose.scale = phase == NotificationPhase::Entering ? std::max(EaseOutBack(shown), 0.f) : eased;
      pose.alpha = std::min(1.f, shown * 2);
      break;
    case NotificationAnimation::Fade:
      pose.alpha = shown;
      break;
    case NotificationAnimation::Shake:
      pose.alpha = std::min(1.f, shown * 3);
      if (phase == NotificationPhase::Entering) {
        // The swing starts at up to 28 units and dies out as progress reaches 1, so the widget
        // comes to rest without a jump.
        pose.offset.x = std::sin(widget.SecondsShown() * 60) * 28 * (1 - progress);
      }
      break;
    case NotificationAnimation::SlideFromLeft:
      // Just clears the left edge: with x 100 and width 200 the offset starts at -300, putting the
      // right side at 0.
      pose.offset.x = -(rect.x + rect.width) * away;
      break;
    case NotificationAnimation::SlideFromRight:
      pose.offset.x = (canvasSize.x - rect.x) * away;
      break;
    case NotificationAnimation::SlideFromTop:
      pose.offset.y = (canvasSize.y - rect.y) * away;
      break;
    case NotificationAnimation::SlideFromBottom:
      pose.offset.y = -(rect.y + rect.height) * away;
      break;
  }
  return pose;
}

engine::Rect UiMotion::Apply(const engine::Rect& rect, const UiPose& pose) {
  const engine::Vec2 centre = rect.Center() + pose.offset;
  const float w = rect.width * pose.scale, h = rect.height * pose.scale;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace frontend
