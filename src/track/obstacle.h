#pragma once

#include <string>

#include "engine/object.h"
#include "pickups/interactable.h"

namespace engine {
class Entity;
class MeshRenderer;
struct EntityTemplate;
}  // namespace engine

namespace game {

class Blocker;

// A placeholder on a cube face that becomes one of the style's obstacle models when its cube is
// created, keeps that model for the cube's whole life, and hurts the runner and shatters on a
// touch.
class Obstacle : public Interactable {
 public:
  // Designer-set.
  std::string icon;  // sprite id
  engine::Ref<engine::MeshRenderer> templateRenderer;
  // Showing or hiding it shows or hides the obstacle.
  engine::Ref<engine::Entity> modelParent;
  int damage = 1;
  const engine::EntityTemplate* destroyParticles = nullptr;  // none: no shatter effect

  const std::string& GetIcon() const { return icon; }
  // None while the placeholder stands in for a model.
  Blocker* GetBlocker() const { return blocker.Get(); }

  void Interact(engine::Entity& self, engine::Entity& interactedWith) override;
  void Reset() override;
  void Disable() override;

  void OnCreate() override;

 private:
  engine::Entity& ModelParent() const;

  engine::Ref<Blocker> blocker;
};

}  // namespace game
