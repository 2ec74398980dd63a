/*
 * Schedules its own entity's destruction on contact, whichever collider enters.
 */
#include "track/destroy_platform.h"

#include "engine/runtime.h"

namespace game {

void DestroyPlatform::OnContactEnter(engine::Collider&) {
  GetRuntime().Destroy(GetEntity(), 9);
}

}  // namespace game
