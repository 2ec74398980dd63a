#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"

namespace game {

// Pans its own entity, a virtual camera, across the map as the pointer drags and moves it along
// its view on the scroll wheel. The world behind a widget or a popup never moves: a press that
// began on either drags nothing, and nothing drags or zooms while a popup is open.
class ClickAndDragCamera : public engine::Component {
 public:
  // Screen positions of the pointer.
  engine::Vec3 clickOrigin;
  engine::Vec3 currentPos;
  engine::Vec3 lastPos;
  float dragSpeed = 10;
  float zoomSpeed = 2;

  // Bound to a button.
  void ToggleActive() { SetEnabled(!Enabled()); }

  void OnDisable() override;
  void OnFrame() override;

 private:
  // Whether the press now held began on the map while this was enabled.
  bool dragging_ = false;
};

}  // namespace game
