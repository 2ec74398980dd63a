#pragma once

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"

namespace engine {
class Entity;
class MeshRenderer;
}  // namespace engine

namespace game {

class Altar;
class Item;

// Makes an altar's crystal shine, with a halo, while the player can pay for a step of its
// upgrades, so an altar worth walking to stands out on the map. Looked at again only when the
// inventory changes; the shine itself is a slow pulse.
class AltarGlow : public engine::Component {
 public:
  engine::Ref<Altar> altar;
  engine::Ref<engine::MeshRenderer> crystal;
  engine::Ref<engine::Entity> halo;  // shown while the altar can sell a step
  engine::Color restColor{0.55f, 0.80f, 1.0f, 1};
  engine::Color glowColor{0.85f, 0.97f, 1.0f, 1};
  float pulseSeconds = 1.6f;

  bool IsGlowing() const { return glowing_; }
  // Looks at the altar's tree and the purse again.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void ItemManager_OnItemUpdated(Item& item);

  bool glowing_ = false;
  float phase_ = 0;
};

}  // namespace game
