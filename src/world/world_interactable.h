#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/content_event.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "world/interactable_data.h"
#include "world/interactable_state.h"
#include "world/interactable_type.h"

namespace game {

class Area;

// Something on the world map the player acts on. Owns its state, restores it from the world save
// file on every scene load and plays its interaction; what the interaction does is the subclass's.
class WorldInteractable : public engine::Component {
 public:
  engine::ContentEvent<> OnInteract;
  engine::ContentEvent<> OnExecute;
  engine::ContentEvent<> AfterInteract;  // one second of game time after OnInteract

  // Designer-set.
  std::string key;  // this interactable's own part of its save key
  InteractableState state = InteractableState::NOT_USED;
  InteractableType type = InteractableType::OBSTACLE;
  engine::Ref<Area> area;  // when empty on creation, the nearest among the entity and its ancestors

  // Any interactable's state took a new value (a payment, a restore, an area's record). The map
  // listens to make an obstacle's cells walkable once it is out of the way.
  static inline engine::StaticEvent<WorldInteractable&> OnStateChanged;

  // The save key: the area's key, "_" and key; key alone without an area.
  std::string GetKey() const;
  Area* GetArea() const { return area.Get(); }
  InteractableType GetInteractableType() const { return type; }
  InteractableState GetState() const { return state; }
  void SetState(InteractableState newState);

  // Takes the saved state; USED and AVAILABLE ones show their executed look at once. Without a
  // record the designer state stays, with a warning.
  void Init(const std::optional<InteractableData>& data);
  // Plays the interaction; the state is the caller's to change.
  void Interact();
  // Shows the used look over duration seconds, 0 meaning at once.
  virtual void Execute(float duration);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual engine::Task InteractInternal() = 0;
  void ToggleState();

 private:
  engine::Task CO_AfterInteract();
  void SceneManager_OnSceneLoaded(const engine::SceneInfo& scene);
};

}  // namespace game
