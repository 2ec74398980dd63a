/*
 * Passes on only contacts whose entity carries a PlayerController, calling the obstacle's Interact
 * with this trigger as self and the runner as the one to be damaged.
 */
#include "track/obstacle_trigger.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "runner/player_controller.h"
#include "track/obstacle.h"

namespace game {

void ObstacleTrigger::OnContactEnter(engine::Collider& other) {
  engine::Entity& toucher = other.GetEntity();
  if (!toucher.GetComponent<PlayerController>()) return;
  if (!obstacle)
    throw engine::InvalidOperationError("ObstacleTrigger '" + GetEntity().name +
                                        "' has no obstacle");
  obstacle->Interact(GetEntity(), toucher);
}

}  // namespace game
