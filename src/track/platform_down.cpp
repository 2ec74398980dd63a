/*
 * Turns an offset of 10 up and one frame's time forward by the piece's rotation, then translates
 * by it.
 */
#include "track/platform_down.h"

#include "engine/runtime.h"
#include "engine/transform.h"

namespace game {

void PlatformDown::OnContactEnter(engine::Collider&) {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 ownAxes{0, 10, GetRuntime().time.deltaTime};
  transform.Translate(transform.Rotation() * ownAxes);
}

}  // namespace game
