#include "pickups/coin.h"

#include "engine/runtime.h"

namespace game {

void Coin::Interact(engine::Entity& self, engine::Entity& interactedWith) {
  Collectable::Interact(self, interactedWith);
  PlayCoinCollectedSound();
}

void Coin::ControlledUpdate() {
  Collectable::ControlledUpdate();
  if (rotation == engine::Vec3::Zero()) return;
  GetTransform().Rotate(rotation * GetRuntime().time.deltaTime);
}

}  // namespace game
