/*
 * Turns the entity once at creation by an angle drawn from startRotations, and finds colour codes
 * through two lists paired by index.
 */
#include "track/random_rotator.h"

#include "engine/math/quaternion.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace game {

void RandomRotator::OnCreate() {
  const int index = engine::Random::Range(0, static_cast<int>(startRotations.size()));
  engine::Transform& transform = GetTransform();
  transform.SetRotation(
      engine::Quat::AngleAxis(startRotations[static_cast<size_t>(index)], engine::Vec3::Forward()) *
      transform.Rotation());
}

// With the default lists, up {0, 1, 0} matches index 2 and gives 1, while {0, 0, 1} matches
// nothing and gives 2.
int RandomRotator::GetColorCode(engine::Vec3 upFacing) const {
  for (size_t i = 0; i < rotations.size() && i < colorCodes.size(); ++i) {
    if (engine::Vec3::Approximately(rotations[i], upFacing)) return colorCodes[i];
  }
  return colorCodes[0];
}

}  // namespace game
