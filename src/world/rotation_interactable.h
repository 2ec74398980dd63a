#pragma once

#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/task.h"
#include "platform/easing.h"
#include "world/world_interactable.h"

namespace engine {
class Entity;
}

namespace platform {
class CameraBrain;
class VirtualCamera;
}  // namespace platform

namespace game {

// An interactable that turns an object into its used position, with the camera brought to look at
// it while it turns, and may then hide the object.
class RotationInteractable : public WorldInteractable {
 public:
  static constexpr float REMOVE_DELAY = 0.5f;
  static constexpr float BLEND_POLL = 0.25f;

  // Designer-set.
  engine::Ref<engine::Entity> target;
  engine::Vec3 rotation;  // the target's final local rotation, degrees
  float duration = 0;
  platform::Ease ease = platform::Ease::Linear;
  bool removeObjectAfter = false;

  engine::Ref<platform::VirtualCamera> vCam;  // on this entity or below; disabled on creation
  engine::Ref<platform::CameraBrain> brain;   // the scene's

  // The base's, then the turn; 0 puts the target in place at once.
  void Execute(float turnDuration) override;

  void OnCreate() override;

 protected:
  engine::Task InteractInternal() override;

 private:
  void OnTurnComplete();
  engine::Task CO_Remove();
};

}  // namespace game
