#pragma once

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace game {

// A panel that fits itself into the part of the screen no notch or system bar covers, by setting
// its anchors to the safe area as fractions of its canvas.
class SafeResizer : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;           // designer-set; else the one it lives in
  engine::Ref<engine::RectTransform> thisRect;  // its own, taken when it resizes

  void OnFirstFrame() override;
  // Takes the screen's safe area again, after the screen turned or the insets changed.
  void ResetSize();
};

}  // namespace game
