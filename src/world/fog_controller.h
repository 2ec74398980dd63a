#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "world/world_interactable.h"

namespace game {

class Area;
class Cloud;

// The fog over one area: clears when the area unlocks, the clouds drifting away from the camera
// after a moment on a live unlock, or all gone at once when the unlock comes from the save file.
class FogController : public WorldInteractable {
 public:
  FogController();

  float delay = 1;  // seconds of game time between the interaction's start and the clouds moving
  // The active clouds of the entity and its descendants, found on creation (or, when none were
  // there yet, the first time they are needed).
  std::vector<engine::Ref<Cloud>> clouds;

  // Removes every cloud still there at once; the used look of a fog is no fog, so OnExecute is
  // not raised.
  void Execute(float duration) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  engine::Task InteractInternal() override;

 private:
  std::vector<engine::Ref<Cloud>>& Clouds();
  engine::Vec3 CameraOrigin() const;
  void Area_OnAreaUnlocked(Area& unlocked, bool instant);
  void SceneManager_OnSceneLoaded(const engine::SceneInfo& scene);
};

}  // namespace game
