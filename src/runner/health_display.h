#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/object.h"
#include "runner/health.h"

namespace game {

// Shows health and shields as rows of icons: the first N icons of a row are active.
class HealthDisplay : public engine::Component {
 public:
  // Designer-set. The icon entities come as plain entities until the UI widgets arrive.
  engine::Ref<Health> health;
  std::vector<engine::Ref<engine::Entity>> healthImages;
  std::vector<engine::Ref<engine::Entity>> shieldImages;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Health_OnHealthUpdated(int current);
  void Health_OnShieldUpdated(int current);
  static void Show(const std::vector<engine::Ref<engine::Entity>>& images, int current);
};

}  // namespace game
