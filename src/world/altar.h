#pragma once

#include <string>

#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/task.h"
#include "world/world_interactable.h"

namespace engine {
class Entity;
}

namespace game {

class UpgradeManager;

// An altar on the world map: brings the camera to it and opens the popup where one upgrade tree's
// steps are bought; the camera goes back when that popup closes.
class Altar : public WorldInteractable {
 public:
  static constexpr float BLEND_WAIT = 0.5f;

  // Designer-set.
  std::string altarTitle;
  UpgradeManager* upgradeManager = nullptr;
  const engine::EntityTemplate* altarUIPrefab = nullptr;  // holds an AltarPopup
  engine::Ref<engine::Entity> cameraBlend;                // inactive until the altar is used

  // Listener on the altar popup's OnClose.
  void OnPopupClose();

  void OnCreate() override;

 protected:
  engine::Task InteractInternal() override;
};

}  // namespace game
