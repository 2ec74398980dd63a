#pragma once

#include <string>

#include "core/pausable.h"
#include "engine/entity.h"
#include "engine/event.h"

namespace engine {
class Collider;
}

namespace game {

// Anything on a cube face the runner can touch: pickups and obstacles. A touch is announced on one
// broadcast that the whole run hears; the touched interactable acts on hearing itself named, so
// every listener sees the touch before or as it takes effect, never a second path.
class Interactable : public Pausable {
 public:
  // A touch: the interactable touched and the entity that touched it.
  static inline engine::StaticEvent<Interactable&, engine::Entity&> OnInterract;

  // Designer-set: the kind of the interactable; spawned copies carry their template's.
  std::string id;

  const std::string& GetID() const { return id; }
  virtual void Interact(engine::Entity& self, engine::Entity& interactedWith) = 0;
  // The cube holding it is laid again.
  virtual void Reset() = 0;
  // The cube holding it goes back to the track's pool.
  virtual void Disable() {}

  void OnEnable() override;
  void OnDisable() override;
  // Only the runner's colliders count as a touch.
  void OnContactEnter(engine::Collider& other) override;

 private:
  void Interactable_OnInterract(Interactable& interactable, engine::Entity& entity);
};

}  // namespace game
