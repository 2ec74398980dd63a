#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "progression/upgrade_button.h"

namespace engine {
class Entity;
}

namespace game {

class UpgradePath;

// One row of the altar popup: a path's icon and name and a button per step, all refreshed after
// any purchase, since steps of other rows may share the payment item.
class PathUI : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Image> iconRenderer;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Entity> upgradeButtonParent;
  const engine::EntityTemplate* upgradeButtonPrefab = nullptr;

  UpgradePath* path = nullptr;  // set by Init
  std::vector<engine::Ref<UpgradeButton>> buttons;

  void OnEnable() override;
  void OnDisable() override;

  void Init(UpgradePath& upgradePath);
  // A button per step of the path, in step order.
  void AddButtons();

 private:
  void UpgradeButton_OnUpgrade();
};

}  // namespace game
