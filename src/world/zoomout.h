#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
}
namespace platform {
class VirtualCamera;
}

namespace game {

// The zoom button: switches the zoomed-out virtual camera on and off and shows on its picture
// which way the next press goes.
class Zoomout : public engine::Component {
 public:
  // Designer-set.
  std::string zoomInSprite;
  std::string zoomOutSprite;
  engine::Ref<engine::Image> zoomImage;
  engine::Ref<platform::VirtualCamera> cam;

  // Bound to the button.
  void ToggleZoom();

  void OnCreate() override;
};

}  // namespace game
