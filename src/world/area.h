#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "world/area_data.h"
#include "world/area_state.h"

namespace game {

class WorldInteractable;

// A lockable region of the world map and the interactables in it. It unlocks once its obstacles
// are all used (or when content unlocks it) and keeps its state in the world save file.
class Area : public engine::Component {
 public:
  // Designer-set.
  std::string key;
  AreaState state = AreaState::LOCKED;

  int tasks = 1;  // the obstacles to clear, counted on creation
  // The active interactables of the entity and its descendants, in hierarchy order.
  std::vector<engine::Ref<WorldInteractable>> interactables;

  // An area became unlocked; instant when the state comes from the save file and is shown without
  // animation. The fog listens, and so does the map, to open the area's cells.
  static inline engine::StaticEvent<Area&, bool> OnAreaUnlocked;

  const std::string& GetKey() const { return key; }
  AreaState GetState() const { return state; }

  // Content-bound: unlocks and saves, unless already unlocked.
  void Unlock();
  // Takes a saved record of this area (another key's is ignored): its state, and the used look of
  // the interactables it lists.
  void Apply(const AreaData& data);
  AreaData GetAreaData() const;
  // Content-bound: unlocks (announcing it again each time) once completed; saves in every case.
  void UpdateArea();
  // Content-bound.
  void SaveData();
  // Whether every obstacle is used; an area without obstacles always is.
  bool IsCompleted();

  void OnCreate() override;

 private:
  void CollectInteractables();
};

}  // namespace game
