#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math/vector.h"

namespace engine {

// The root of a tree of widgets. Layouts are made for 1920 x 1080 units; the canvas is scaled so
// that 1080 units span the screen's shorter side, as on phones, so text and touch targets keep
// their size whichever way the phone is held. The longer side holds what the shape gives: 1920 on
// a 16:9 screen held sideways, only 1080 across one held upright (RectTransform::fitMargin keeps
// what is wider than that whole).
// Canvases draw and take presses in sortOrder (higher above lower); between equal orders, the
// one enabled later is above. A canvas inside another one is a tree of its own with its own order.
class Canvas : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1920;
  static constexpr float REFERENCE_HEIGHT = 1080;

  int sortOrder = 0;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // Width and height in canvas units.
  Vec2 Size() const;

  void OnEnable() override;
  void OnDisable() override;

  // When the canvas was last enabled, counted by the widget layer; it breaks ties of sortOrder.
  uint64_t EnabledStamp() const { return enabledStamp_; }

 private:
  friend class UserInterface;
  uint64_t enabledStamp_ = 0;
};

}  // namespace engine
