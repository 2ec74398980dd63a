/*
 * Shields whoever touched the pickup, then hands the touch on to the base class.
 */
#include "pickups/shield_collectable.h"

#include "engine/errors.h"
#include "engine/runtime.h"
#include "runner/health.h"

namespace game {

void ShieldCollectable::Interact(engine::Entity& self, engine::Entity& interactedWith) {
  Health* health = interactedWith.GetComponent<Health>();
  // An entity without Health is refused before anything changes, and the base call is not reached.
  if (!health) throw engine::InvalidOperationError("'" + interactedWith.name + "' has no Health");
  health->Shield(static_cast<int>(value));
  Collectable::Interact(self, interactedWith);
}

void ShieldCollectable::Reset() {
  ClearTarget();
  GetRuntime().Destroy(GetEntity());
}

}  // namespace game
