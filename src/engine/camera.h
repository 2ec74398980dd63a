#pragma once

#include <cstdint>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace engine {

// A perspective camera looking along its entity's forward (+z). Screen points are pixels with the
// origin at the bottom left, as the input service gives them.
//
// A press is aimed at the picture the player last saw, which was taken before this frame moved
// anything, while a point placed on screen this frame is drawn where the camera stands at the
// end of it. So during a frame ScreenPointToRay looks from where the camera stood as the frame
// began, and WorldToScreenPoint from where it stands now; between frames the two are the same.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;

  // The first enabled camera on an entity tagged "MainCamera", or none.
  static Camera* Main();

  Ray ScreenPointToRay(Vec2 screenPoint) const;
  // The pixel a world point falls on, and its distance in front of the camera (z); behind the
  // camera z is negative.
  Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
  // Where the picture the player is looking at was taken from (see above).
  Pose ShownPose() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  class Shutter;
  Pose frameStartPose_;
  uint64_t frameStartFrame_ = UINT64_MAX;  // the frame that pose was taken in
};

}  // namespace engine
