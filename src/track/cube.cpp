/*
 * Tracks whether a cube may still be turned, and passes resets and disables on to the obstacles
 * and pickups found beneath it at creation.
 */
#include "track/cube.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "pickups/interactable.h"
#include "runner/player_controller.h"
#include "track/cube_rotator.h"

namespace game {

void Cube::OnCreate() {
  rotator = GetComponent<CubeRotator>();
  std::vector<Interactable*> found;
  GetEntity().GetComponentsInChildren(found, true);
  interactables.assign(found.begin(), found.end());
}

void Cube::OnContactEnter(engine::Collider& other) {
  // Contact with the runner locks the cube until Reset; other colliders leave it turnable.
  if (IsActive && other.GetEntity().GetComponent<PlayerController>()) IsActive = false;
}

void Cube::Reset() {
  IsActive = true;
  for (const engine::Ref<Interactable>& interactable : interactables) {
    if (interactable) interactable->Reset();
  }
}

void Cube::Disable() {
  for (const engine::Ref<Interactable>& interactable : interactables) {
    if (interactable) interactable->Disable();
  }
}

void Cube::OnCubeExit() {
  OnCubeExited.Raise(*this);
}

}  // namespace game
