/*
 * Reset destroys the entity, where the base class would reactivate it.
 */
#include "pickups/artifact.h"

#include "engine/runtime.h"

namespace game {

void Artifact::Reset() {
  GetRuntime().Destroy(GetEntity());
}

}  // namespace game
