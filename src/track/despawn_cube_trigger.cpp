/*
 * Hands a leaving cube to its own OnCubeExit, which announces it; other colliders are ignored.
 */
#include "track/despawn_cube_trigger.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "track/cube.h"

namespace game {

void DespawnCubeTrigger::OnContactExit(engine::Collider& other) {
  if (Cube* cube = other.GetEntity().GetComponent<Cube>()) cube->OnCubeExit();
}

}  // namespace game
