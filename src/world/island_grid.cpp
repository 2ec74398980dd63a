/*
 * Derives each cell's walkability from the land mask, the lock states of the areas and the states
 * of the interactables. An unlock or a state change leads to a full recomputation instead of a
 * patch, so the result does not depend on the order of events. On the first frame, areas cleared
 * but still locked are opened before the grid is worked out.
 */
#include "world/island_grid.h"

#include <algorithm>

#include "world/area.h"
#include "world/interactable_type.h"
#include "world/world_interactable.h"

namespace game {

void IslandGrid::OnEnable() {
  Area::OnAreaUnlocked.Subscribe(this, &IslandGrid::Area_OnAreaUnlocked);
  WorldInteractable::OnStateChanged.Subscribe(this, &IslandGrid::WorldInteractable_OnStateChanged);
}

void IslandGrid::OnDisable() {
  Area::OnAreaUnlocked.Unsubscribe(this, &IslandGrid::Area_OnAreaUnlocked);
  WorldInteractable::OnStateChanged.Unsubscribe(this,
                                                &IslandGrid::WorldInteractable_OnStateChanged);
}

void IslandGrid::Area_OnAreaUnlocked(Area&, bool) {
  Refresh();
}

void IslandGrid::WorldInteractable_OnStateChanged(WorldInteractable&) {
  Refresh();
}

void IslandGrid::OnFirstFrame() {
  OpenClearedAreas();
  Refresh();
}

void IslandGrid::OpenClearedAreas() {
  std::vector<Area*> seen;
  for (const engine::Ref<Area>& ref : areaOf) {
    Area* area = ref.Get();
    // An area spans many cells and so turns up many times in areaOf; it is examined once.
    if (!area || std::find(seen.begin(), seen.end(), area) != seen.end()) continue;
    seen.push_back(area);
    if (area->state == AreaState::LOCKED && area->IsCompleted()) area->UpdateArea();
  }
}

void IslandGrid::Refresh() {
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      const size_t i = Index({x, y});
      // A cell past the end of areaOf belongs to no area and counts as open, while one past the
      // end of land is closed.
      const Area* area = i < areaOf.size() ? areaOf[i].Get() : nullptr;
      const bool open = !area || area->state == AreaState::UNLOCKED;
      grid.SetWalkable({x, y}, i < land.size() && land[i] && open);
    }
  }
  // Has to follow the pass over the cells, which would open these again. An occupant without an
  // interactable, such as a bare trigger, blocks its cell too.
  for (const Occupant& occupant : occupants) {
    const WorldInteractable* thing = occupant.interactable.Get();
    const bool outOfTheWay = thing && thing->GetInteractableType() == InteractableType::OBSTACLE &&
                             thing->GetState() == InteractableState::USED;
    if (!outOfTheWay) grid.SetWalkable(occupant.cell, false);
  }
}

const IslandGrid::Occupant* IslandGrid::OccupantAt(platform::GridCell cell) const {
  for (const Occupant& occupant : occupants) {
    if (occupant.cell == cell) return &occupant;
  }
  return nullptr;
}

}  // namespace game
