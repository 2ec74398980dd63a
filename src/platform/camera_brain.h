#pragma once

#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "platform/easing.h"

namespace platform {

class VirtualCamera;

// Sits on the scene's camera and gives it the pose of the best virtual camera each frame, after
// every late tick: whatever moves a virtual camera in its late tick (a follow, a confiner) is
// seen that frame, in whatever order those were enabled.
// When the best one changes it blends from the pose the camera has to the new camera's over
// blendTime seconds of real time (eased), following the new camera if it moves meanwhile; with no
// virtual camera enabled the camera stays where it is.
class CameraBrain : public engine::Component {
 public:
  float blendTime = 1;
  Ease blendEase = Ease::InOutCubic;

  bool IsBlending() const { return blending_; }
  VirtualCamera* ActiveCamera() const { return active_.Get(); }

  // Takes the best virtual camera's pose, or the next step of the blend to it.
  void TakePose();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<VirtualCamera> active_;
  engine::Vec3 fromPosition_;
  engine::Quat fromRotation_;
  float fromFieldOfView_ = 60;
  float blendElapsed_ = 0;
  bool blending_ = false;
};

}  // namespace platform
