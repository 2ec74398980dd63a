#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace game {

class Interactable;

// One of a cube's four sides: where pickups are placed on it, and the obstacle or pickup the cube
// template put there.
class CubeFace : public engine::Component {
 public:
  // A label only; no behaviour depends on it.
  enum class Side { NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3 };

  // Designer-set.
  Side side = Side::NORTH;
  engine::Ref<engine::Entity> spawnAt;

  // Only what the template put on the face counts: placed pickups leave it empty.
  bool IsEmpty() const { return !interactable; }
  void Reset();
  void Disable();
  // A copy of the pickup template under spawnAt, keeping the template's own local pose.
  engine::Entity& PlaceInteractable(const engine::EntityTemplate& collectable);
  Interactable* GetInteractable() const { return interactable.Get(); }

  void OnCreate() override;

 private:
  engine::Ref<Interactable> interactable;
};

}  // namespace game
