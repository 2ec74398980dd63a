#include "world/fog_controller.h"

#include <optional>

#include "core/world_save_data.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "world/area.h"
#include "world/cloud.h"

namespace game {

// A fog is cleared by its area's unlock, never paid for: counted as an obstacle, it would keep
// its area from ever being completed.
FogController::FogController() {
  type = InteractableType::ON_UNLOCK;
}

void FogController::OnCreate() {
  WorldInteractable::OnCreate();
  Clouds();
}

std::vector<engine::Ref<Cloud>>& FogController::Clouds() {
  if (clouds.empty()) {
    std::vector<Cloud*> found;
    GetEntity().GetComponentsInChildren(found);
    clouds.assign(found.begin(), found.end());
  }
  return clouds;
}

// The base's enable is not called: its restore warns about a missing record on every load, and a
// fog has none until something saves one. The restore here is the same, without the warning.
void FogController::OnEnable() {
  GetRuntime().Scenes().sceneLoaded.Subscribe(this, &FogController::SceneManager_OnSceneLoaded);
  Area::OnAreaUnlocked.Subscribe(this, &FogController::Area_OnAreaUnlocked);
  // An area that was unlocked while this fog was not listening must not stay covered.
  if (const Area* owner = area.Get(); owner && owner->GetState() == AreaState::UNLOCKED) {
    Execute(0);
  }
}

void FogController::OnDisable() {
  WorldInteractable::OnDisable();
  GetRuntime().Scenes().sceneLoaded.Unsubscribe(this, &FogController::SceneManager_OnSceneLoaded);
  Area::OnAreaUnlocked.Unsubscribe(this, &FogController::Area_OnAreaUnlocked);
}

void FogController::SceneManager_OnSceneLoaded(const engine::SceneInfo&) {
  if (const std::optional<InteractableData> saved = WorldSaveData::GetInteractableData(GetKey())) {
    Init(saved);
  }
}

void FogController::Area_OnAreaUnlocked(Area& unlocked, bool instant) {
  if (&unlocked != area.Get()) return;
  if (instant) {
    Execute(0);
  } else {
    Interact();
  }
}

void FogController::Execute(float) {
  for (const engine::Ref<Cloud>& ref : Clouds()) {
    if (Cloud* cloud = ref.Get()) cloud->SelfDestruct();
  }
}

engine::Task FogController::InteractInternal() {
  co_await engine::WaitSeconds(delay);
  const engine::Vec3 origin = CameraOrigin();
  for (const engine::Ref<Cloud>& ref : Clouds()) {
    Cloud* cloud = ref.Get();
    // A cloud removed this frame is still there until the frame ends.
    if (!cloud || cloud->GetEntity().IsDestroyRequested()) continue;
    cloud->Activate(origin, true);
  }
}

// Without a main camera the clouds part from the fog's own place, so they still drift apart
// rather than toward some far point.
engine::Vec3 FogController::CameraOrigin() const {
  if (const engine::Camera* camera = engine::Camera::Main())
    return camera->GetTransform().Position();
  return GetTransform().Position();
}

}  // namespace game
