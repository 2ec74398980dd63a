#include "track/cube_face.h"

#include "engine/entity.h"
#include "engine/runtime.h"
#include "pickups/interactable.h"
#include "track/invalid_operation_error.h"

namespace game {

void CubeFace::OnCreate() {
  interactable = GetEntity().GetComponentInChildren<Interactable>();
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
  if (!spawnAt) throw InvalidOperationError("Face '" + GetEntity().name + "' has no spawn point");
  return GetRuntime().Instantiate(collectable, spawnAt.Get());
}

}  // namespace game
