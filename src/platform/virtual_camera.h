#pragma once

#include "engine/component.h"

namespace platform {

// A pose the scene's camera can take: its entity's world position and rotation, and a field of
// view. While enabled (the component on an active entity) it bids for the camera with its priority.
class VirtualCamera : public engine::Component {
 public:
  int priority = 10;
  float fieldOfView = 60;  // vertical, degrees

  void OnEnable() override;
  void OnDisable() override;

  // The enabled virtual camera of highest priority of the current runtime; of equal priorities the
  // one enabled last. None when no virtual camera is enabled.
  static VirtualCamera* Best();
};

}  // namespace platform
