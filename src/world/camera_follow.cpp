/*
 * Places the camera at target plus offset each late frame; without a target it stays put.
 */
#include "world/camera_follow.h"

#include "engine/entity.h"

namespace game {

void CameraFollow::OnLateFrame() {
  if (engine::Entity* followed = target.Get()) {
    GetTransform().SetPosition(followed->GetTransform().Position() + offset);
  }
}

}  // namespace game
