/*
 * Turns a press and release into a tap, finds the cell under it and decides what it means. A cell
 * without a trigger goes straight to the path finder. A trigger beside the character is confirmed
 * at once; for one further off, a neighbouring cell is tapped on the path finder, and pending_ and
 * pendingCell_ hold the trigger until the walk ends. Both are set and cleared together, and a
 * refused path or a tap on a cell without a trigger drops them.
 */
#include "world/world_input.h"

#include <cmath>
#include <cstdlib>

#include "engine/camera.h"
#include "engine/input.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "progression/item_manager.h"
#include "ui/notification_handler.h"
#include "world/island_grid.h"
#include "world/world_trigger.h"

namespace game {
namespace {

// Sides only, no diagonals, to agree with what Beside accepts on arrival. Their order settles ties
// between equally short paths.
constexpr platform::GridCell NEIGHBOURS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void WorldInput::OnEnable() {
  if (platform::GridWalker* character = walker.Get()) {
    character->OnWalkComplete.Subscribe(this, &WorldInput::Walker_OnWalkComplete);
  }
  if (platform::GridPathFinder* finder = pathFinder.Get()) {
    finder->OnPathRefused.Subscribe(this, &WorldInput::PathFinder_OnPathRefused);
  }
}

void WorldInput::OnDisable() {
  if (platform::GridWalker* character = walker.Get()) {
    character->OnWalkComplete.Unsubscribe(this, &WorldInput::Walker_OnWalkComplete);
  }
  if (platform::GridPathFinder* finder = pathFinder.Get()) {
    finder->OnPathRefused.Unsubscribe(this, &WorldInput::PathFinder_OnPathRefused);
  }
}

void WorldInput::OnFrame() {
  const engine::Input& input = engine::Input::Get();
  if (input.PointerDown()) {
    // Where the press began is remembered until the release, so one that started on a widget
    // cannot become a tap by sliding off it.
    pressed_ = !input.PointerOverUI();
    pressedAt_ = input.PointerPosition();
  }
  if (input.PointerCanceled()) pressed_ = false;
  if (!input.PointerUp() || !pressed_) return;
  pressed_ = false;
  const engine::Vec2 at = input.PointerPosition();
  // Straight distance from press to release: 18 pixels across and 16 up make about 24.1, just over
  // the default slop.
  const float slide = std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y);
  if (slide <= tapSlop && !input.PointerOverUI()) Tap(at);
}

std::optional<platform::GridCell> WorldInput::CellAt(engine::Vec2 screenPoint) const {
  const engine::Camera* camera = engine::Camera::Main();
  const IslandGrid* grid = island.Get();
  if (!camera || !grid) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const float groundHeight = grid->grid.Origin().y;
  // A ray that never comes down to the ground (the sky) points at no cell.
  if (ray.direction.y >= -1e-4f) return std::nullopt;
  // Solves origin.y + distance * direction.y = groundHeight. From 10 above the ground with
  // direction.y at -0.5 the distance is 20. The test above keeps the divisor away from zero.
  const float distance = (groundHeight - ray.origin.y) / ray.direction.y;
  return grid->grid.CellAt(ray.origin + ray.direction * distance);
}

void WorldInput::Tap(engine::Vec2 screenPoint) {
  std::optional<platform::GridCell> cell = CellAt(screenPoint);
  platform::GridPathFinder* finder = pathFinder.Get();
  // Tested before the occupant is looked up, so a tap the finder is ignoring neither confirms a
  // trigger nor disturbs a pending one. The island needs no test below, since CellAt gives no cell
  // without it.
  if (!cell || !finder || finder->IsIgnoringTaps()) return;
  const IslandGrid::Occupant* occupant = island->OccupantAt(*cell);
  if (occupant && occupant->trigger) {
    TapTrigger(*occupant->trigger, *cell);
    return;
  }
  pending_.Reset();
  pendingCell_.reset();
  finder->Tap(*cell);
}

bool WorldInput::Beside(platform::GridCell cell) const {
  const platform::GridWalker* character = walker.Get();
  std::optional<platform::GridCell> at = character ? character->CurrentCell() : std::nullopt;
  // Counts steps along both axes: from (3, 4), the cell (3, 5) is 1 away and passes, the diagonal
  // (4, 5) is 2 and the character's own cell is 0.
  return at && std::abs(at->x - cell.x) + std::abs(at->y - cell.y) == 1;
}

void WorldInput::TapTrigger(WorldTrigger& trigger, platform::GridCell cell) {
  if (Beside(cell)) {
    pending_.Reset();
    pendingCell_.reset();
    trigger.Confirm();
    return;
  }
  // Walk to the free cell beside it that the shortest path reaches.
  platform::GridPathFinder& finder = *pathFinder;
  std::optional<platform::GridCell> from = walker ? walker->CurrentCell() : std::nullopt;
  if (!from) return;
  std::optional<platform::GridCell> best;
  size_t bestLength = 0;
  for (platform::GridCell step : NEIGHBOURS) {
    const platform::GridCell side{cell.x + step.x, cell.y + step.y};
    if (!island->grid.IsWalkable(side)) continue;
    // Only measures the path; the walk itself is planned by the tap at the end. A length of 0
    // means the side cannot be reached.
    const size_t length = platform::GridPathFinder::FindPath(island->grid, *from, side).size();
    if (length > 0 && (!best || length < bestLength)) {
      best = side;
      bestLength = length;
    }
  }
  if (!best) {
    if (NotificationHandler* notes = NotificationHandler::Instance()) {
      notes->ShowInfo("Out of reach|Clear the way to it first.");
    }
    return;
  }
  // Set before the tap: if the finder refuses the path during the call, PathFinder_OnPathRefused
  // has to find these in place to clear them.
  pending_ = &trigger;
  pendingCell_ = cell;
  finder.Tap(*best);
}

void WorldInput::Walker_OnWalkComplete() {
  // Taken out and cleared before Confirm, so whatever that sets off does not meet the old request.
  WorldTrigger* trigger = pending_.Get();
  const std::optional<platform::GridCell> cell = pendingCell_;
  pending_.Reset();
  pendingCell_.reset();
  // A walk can end somewhere else than planned, so the distance is checked again.
  if (trigger && cell && Beside(*cell)) trigger->Confirm();
}

void WorldInput::PathFinder_OnPathRefused(platform::GridCell cell) {
  pending_.Reset();
  pendingCell_.reset();
  NotificationHandler* notes = NotificationHandler::Instance();
  ItemManager* inventory = ItemManager::Instance();
  const IslandGrid* grid = island.Get();
  std::optional<platform::GridCell> from = walker ? walker->CurrentCell() : std::nullopt;
  if (!notes || !inventory || !inventory->moves || !grid || !from) return;
  // Water and walls are simply not for walking; a cell behind what still stands needs clearing.
  if (!grid->grid.IsWalkable(cell)) return;
  // The search is not given the step limit, so an empty result means the way is blocked, not that
  // it is too long.
  if (platform::GridPathFinder::FindPath(grid->grid, *from, cell).empty()) {
    notes->ShowInfo("Out of reach|Clear the way there first.");
    return;
  }
  const Item* moves = inventory->GetItem(*inventory->moves);
  const int held = moves ? moves->GetAmount() : 0;
  notes->ShowInfo("Too far|You have " + std::to_string(held) + (held == 1 ? " move" : " moves") +
                  ": roll the die for more.");
}

}  // namespace game
