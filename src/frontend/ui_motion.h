#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "platform/notification_widget.h"

namespace frontend {

// How far an animated widget is from where its layout puts it: moved, scaled about its centre and
// faded. Drawing only; presses still go by the layout.
struct UiPose {
  engine::Vec2 offset;
  float scale = 1;
  float alpha = 1;
};

// The front end's share of the animations: popups grow in when they open, notifications come in
// and go the way their widget's look and phase say.
class UiMotion {
 public:
  static constexpr float POPUP_OPEN_SECONDS = 0.22f;

  static UiPose PopupOpening(float secondsOpen);
  // rect and canvasSize in canvas units; seconds for the shake.
  static UiPose Notification(const platform::NotificationWidget& widget, const engine::Rect& rect,
                             engine::Vec2 canvasSize);
  static engine::Rect Apply(const engine::Rect& rect, const UiPose& pose);
};

}  // namespace frontend
