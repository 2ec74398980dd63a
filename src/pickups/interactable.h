#pragma once

#include <string>

#include "core/pausable.h"
#include "engine/entity.h"
#include "engine/event.h"

namespace game {

// Anything on a cube face the runner can touch: pickups and obstacles. The cube resets and
// disables the ones its template holds. The touch rule and its broadcast come with the pickups.
class Interactable : public Pausable {
 public:
  // A touch: the interactable touched and the entity that touched it.
  static inline engine::StaticEvent<Interactable&, engine::Entity&> OnInterract;

  // Designer-set: the kind of the interactable.
  std::string id;

  const std::string& GetID() const { return id; }
  virtual void Interact(engine::Entity& self, engine::Entity& interactedWith) = 0;
  // The cube holding it is laid again.
  virtual void Reset() = 0;
  // The cube holding it goes back to the track's pool.
  virtual void Disable() {}
};

}  // namespace game
