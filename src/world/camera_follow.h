#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {
class Entity;
}

namespace game {

// Keeps its own entity, a virtual camera, at a fixed offset from a target for as long as it has
// one; placed in the late tick so the target has finished moving for the frame.
class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Entity> target;
  float smoothSpeed = 1;  // kept for the content; the camera sticks to the target regardless
  engine::Vec3 offset;

  void OnLateFrame() override;
};

}  // namespace game
