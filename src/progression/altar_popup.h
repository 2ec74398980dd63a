#pragma once

#include <string>

#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"
#include "ui/custom_popup.h"

namespace engine {
class Entity;
}

namespace game {

class UpgradeManager;

// The altar's popup: one row per path of an upgrade tree, each with a button per step.
class AltarPopup : public CustomPopup {
 public:
  std::string title;
  UpgradeManager* upgradeManager = nullptr;
  // Designer-set.
  engine::Ref<engine::Entity> pathParent;
  const engine::EntityTemplate* pathPrefab = nullptr;
  engine::Ref<engine::Text> titleText;

  void Init(const std::string& altarTitle, UpgradeManager* manager);

 private:
  void LoadPaths();
};

}  // namespace game
