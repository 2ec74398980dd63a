#pragma once

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/math/vector.h"

namespace engine {

// A perspective camera looking along its entity's forward (+z). Screen points are pixels with the
// origin at the bottom left, as the input service gives them.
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
};

}  // namespace engine
