#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"

namespace game {

// Gives a decoration a random quarter turn about the world forward axis when it is created, and
// tells which colour code an up-facing direction stands for.
class RandomRotator : public engine::Component {
 public:
  std::vector<float> startRotations{0, 90, 180, 270};  // degrees
  std::vector<engine::Vec3> rotations{{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  std::vector<int> colorCodes{2, 0, 1, 3};

  // The code of the first matching direction (approximately), else the first code.
  int GetColorCode(engine::Vec3 upFacing) const;

  void OnCreate() override;
};

}  // namespace game
