#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace game {

class Area;
class WorldInteractable;
class WorldTrigger;

// The island's walk grid kept in step with what stands on it: water and walls are never walked
// on, a locked area's cells stay closed, and the cell of an interactable stays closed unless it is
// an obstacle already used, which has turned out of the way.
class IslandGrid : public engine::Component {
 public:
  struct Occupant {
    platform::GridCell cell;
    engine::Ref<WorldInteractable> interactable;
    engine::Ref<WorldTrigger> trigger;
  };

  // Set by the scene builder before the component is created.
  platform::WalkGrid grid;
  std::vector<bool> land;                 // per cell, x fastest: ground or sand
  std::vector<engine::Ref<Area>> areaOf;  // per cell; empty for none
  std::vector<Occupant> occupants;

  // Works out every cell's walkability again from the areas and interactables.
  void Refresh();
  const Occupant* OccupantAt(platform::GridCell cell) const;
  // An area's record and its last obstacle's are saved one after the other; a game killed between
  // the two leaves a cleared area locked, which nothing would ever open. Such an area opens now.
  void OpenClearedAreas();
  // The areas and obstacles change rarely, so the grid follows their events instead of looking
  // every frame.
  void OnEnable() override;
  void OnDisable() override;
  // Once the saved states are restored: see OpenClearedAreas.
  void OnFirstFrame() override;

 private:
  void Area_OnAreaUnlocked(Area& area, bool instant);
  void WorldInteractable_OnStateChanged(WorldInteractable& interactable);
  size_t Index(platform::GridCell cell) const {
    return static_cast<size_t>(cell.y) * static_cast<size_t>(grid.Width()) +
           static_cast<size_t>(cell.x);
  }
};

}  // namespace game
