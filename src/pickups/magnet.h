#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Collider;
class Entity;
}  // namespace engine

namespace game {

// The attraction volume of the magnet power-up. Its entity carries no PlayerController, so
// entering the volume never counts as a touch.
class Magnet : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Entity> target;  // where attracted pickups fly to
  engine::Ref<engine::Collider> magnetCollider;
  // Shown exactly while the volume pulls, so the player sees the magnet's reach; none: nothing.
  engine::Ref<engine::Entity> fieldModel;

  engine::Entity* GetTarget() const { return target.Get(); }
  bool IsActive() const { return isActive; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MagnetPowerUp_OnMagnetActivated(bool active);

  bool isActive = false;
};

}  // namespace game
