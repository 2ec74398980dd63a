/*
 * Schedules its own entity's destruction once a collider leaves, whichever it is.
 */
#include "track/destroy_platform_section.h"

#include "engine/runtime.h"

namespace game {

void DestroyPlatformSection::OnContactExit(engine::Collider&) {
  GetRuntime().Destroy(GetEntity(), 9);
}

}  // namespace game
