/*
 * Starts with the camera off and the zoom-out picture, then flips both on each press; they match
 * only because they start matched, and either may be missing.
 */
#include "world/zoomout.h"

#include "engine/image.h"
#include "platform/virtual_camera.h"

namespace game {

void Zoomout::OnCreate() {
  if (platform::VirtualCamera* camera = cam.Get()) camera->SetEnabled(false);
  if (engine::Image* image = zoomImage.Get()) image->sprite = zoomOutSprite;
}

void Zoomout::ToggleZoom() {
  if (engine::Image* image = zoomImage.Get()) {
    image->sprite = image->sprite == zoomInSprite ? zoomOutSprite : zoomInSprite;
  }
  if (platform::VirtualCamera* camera = cam.Get()) camera->SetEnabled(!camera->Enabled());
}

}  // namespace game
