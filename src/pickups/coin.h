#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "pickups/collectable.h"

namespace game {

// A coin: taken like any pickup, with its sound, and turning while it waits or flies.
class Coin : public Collectable {
 public:
  // Designer-set: degrees per second about the coin's own axes.
  engine::Vec3 rotation;

  void Interact(engine::Entity& self, engine::Entity& interactedWith) override;

 protected:
  void ControlledUpdate() override;

 private:
  // The sound manager's coin sound, when there is a sound manager.
  void PlayCoinCollectedSound();

  // The turn of one frame, kept while the frame length and the rotation stay the same.
  engine::Quat spinStep;
  float spinDelta = -1;
  engine::Vec3 spinRotation;
};

}  // namespace game
