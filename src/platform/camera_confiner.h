#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"

namespace platform {

// Keeps its entity's world position inside an axis-aligned box, checked each late frame while
// enabled, so whatever moved the camera this frame cannot take it off the map.
class CameraConfiner : public engine::Component {
 public:
  engine::Vec3 min;
  engine::Vec3 max;

  // The point of the box nearest to a world position.
  engine::Vec3 Confine(engine::Vec3 position) const;

  void OnLateFrame() override;
};

}  // namespace platform
