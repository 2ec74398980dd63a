/*
 * Holds an interactable's state, announces its changes and restores it from the save on every
 * scene load. Restoring also runs Execute with no duration, so the effect is there without being
 * played. Interact runs the subclass's InteractInternal and the delayed AfterInteract side by
 * side.
 */
#include "world/world_interactable.h"

#include "core/world_save_data.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "world/area.h"

namespace game {

// Prefixed with the area's key, so "beach" and "chest" give "beach_chest". Saved states are looked
// up by this, so renaming either key loses them.
std::string WorldInteractable::GetKey() const {
  const Area* owner = area.Get();
  return owner ? owner->key + "_" + key : key;
}

void WorldInteractable::SetState(InteractableState newState) {
  if (state == newState) return;
  state = newState;
  OnStateChanged.Raise(*this);
}

void WorldInteractable::ToggleState() {
  SetState(state == InteractableState::USED ? InteractableState::NOT_USED
                                            : InteractableState::USED);
}

void WorldInteractable::Init(const std::optional<InteractableData>& data) {
  if (!data) {
    engine::Log::Debug("No interactable data found for " + GetKey());
    return;
  }
  SetState(data->state);
  // Runs even if the state was already the saved one and SetState raised nothing.
  if (state == InteractableState::USED || state == InteractableState::AVAILABLE) Execute(0);
}

void WorldInteractable::Interact() {
  OnInteract.Invoke();
  StartTask(InteractInternal());
  // Does not wait for InteractInternal: AfterInteract fires after one second, even if that is
  // still running.
  StartTask(CO_AfterInteract());
}

engine::Task WorldInteractable::CO_AfterInteract() {
  co_await engine::WaitSeconds(1);
  AfterInteract.Invoke();
}

void WorldInteractable::Execute(float) {
  OnExecute.Invoke();
}

void WorldInteractable::OnCreate() {
  if (!area) area = GetEntity().GetComponentInParent<Area>();
}

void WorldInteractable::OnEnable() {
  GetRuntime().Scenes().sceneLoaded.Subscribe(this, &WorldInteractable::SceneManager_OnSceneLoaded);
}

void WorldInteractable::OnDisable() {
  GetRuntime().Scenes().sceneLoaded.Unsubscribe(this,
                                                &WorldInteractable::SceneManager_OnSceneLoaded);
}

void WorldInteractable::SceneManager_OnSceneLoaded(const engine::SceneInfo&) {
  Init(WorldSaveData::GetInteractableData(GetKey()));
}

}  // namespace game
