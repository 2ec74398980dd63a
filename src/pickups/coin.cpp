#include "pickups/coin.h"

#include "audio/sound_manager.h"
#include "engine/runtime.h"

namespace game {

void Coin::Interact(engine::Entity& self, engine::Entity& interactedWith) {
  Collectable::Interact(self, interactedWith);
  PlayCoinCollectedSound();
}

void Coin::PlayCoinCollectedSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->CoinCollected();
}

void Coin::ControlledUpdate() {
  Collectable::ControlledUpdate();
  if (rotation == engine::Vec3::Zero()) return;
  // Frames are nearly always the same length, so the turn of one frame is worked out once.
  const float delta = GetRuntime().time.deltaTime;
  if (delta != spinDelta || rotation != spinRotation) {
    spinStep = engine::Quat::Euler(rotation * delta);
    spinDelta = delta;
    spinRotation = rotation;
  }
  engine::Transform& transform = GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() * spinStep);
}

}  // namespace game
