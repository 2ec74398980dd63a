#include "track/cube_face.h"

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "pickups/interactable.h"

namespace game {

namespace {

// Depth first through the entities active by their own flag: while a template is being created
// the descendants are not yet active in the hierarchy, though they are about to be.
Interactable* FirstActiveInteractable(const engine::Entity& entity) {
  if (!entity.ActiveSelf()) return nullptr;
  if (Interactable* own = entity.GetComponent<Interactable>()) return own;
  for (int i = 0; i < entity.ChildCount(); ++i) {
    if (Interactable* found = FirstActiveInteractable(entity.GetChild(i))) return found;
  }
  return nullptr;
}

}  // namespace

void CubeFace::OnCreate() {
  interactable = FirstActiveInteractable(GetEntity());
  if (interactable) interactable->GetEntity().SetActive(true);
}

void CubeFace::Reset() {
  if (interactable) interactable->GetEntity().SetActive(true);
}

// A face the template left empty has nothing to hide.
void CubeFace::Disable() {
  if (interactable) interactable->GetEntity().SetActive(false);
}

engine::Entity& CubeFace::PlaceInteractable(const engine::EntityTemplate& collectable) {
  if (!spawnAt)
    throw engine::InvalidOperationError("Face '" + GetEntity().name + "' has no spawn point");
  return GetRuntime().Instantiate(collectable, spawnAt.Get());
}

}  // namespace game
