/*
 * Heals whoever touched the pickup, then lets the base class finish the touch.
 */
#include "pickups/heart_collectable.h"

#include "engine/errors.h"
#include "engine/runtime.h"
#include "runner/health.h"

namespace game {

void HeartCollectable::Interact(engine::Entity& self, engine::Entity& interactedWith) {
  Health* health = interactedWith.GetComponent<Health>();
  // Thrown before the base call, so a toucher without Health leaves the pickup's own handling
  // undone.
  if (!health) throw engine::InvalidOperationError("'" + interactedWith.name + "' has no Health");
  health->Heal(static_cast<int>(value), false);
  Collectable::Interact(self, interactedWith);
}

void HeartCollectable::Reset() {
  ClearTarget();
  GetRuntime().Destroy(GetEntity());
}

}  // namespace game
