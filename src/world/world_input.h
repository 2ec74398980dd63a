#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace platform {
class GridPathFinder;
class GridWalker;
}  // namespace platform

namespace game {

class IslandGrid;
class WorldTrigger;

// Turns taps on the island into what the player meant. A tap on something standing next to the
// character asks to use it; a tap on something further off plans the walk to the nearest cell
// beside it, and it is asked for once the character arrives; a tap on open ground plans a walk,
// and a second tap on the same cell sets off. Presses that start or end on a widget, and drags,
// are not taps.
class WorldInput : public engine::Component {
 public:
  engine::Ref<IslandGrid> island;
  engine::Ref<platform::GridPathFinder> pathFinder;
  engine::Ref<platform::GridWalker> walker;
  float tapSlop = 24;  // pixels a finger may slide and still tap

  // A tap at a screen point (pixels from the bottom left).
  void Tap(engine::Vec2 screenPoint);
  // The cell under a screen point, on the island's ground plane; none off the grid.
  std::optional<platform::GridCell> CellAt(engine::Vec2 screenPoint) const;
  // The trigger a walk under way will ask for on arrival, if any.
  WorldTrigger* PendingTrigger() const { return pending_.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void TapTrigger(WorldTrigger& trigger, platform::GridCell cell);
  bool Beside(platform::GridCell cell) const;
  void Walker_OnWalkComplete();
  void PathFinder_OnPathRefused(platform::GridCell cell);

  engine::Ref<WorldTrigger> pending_;
  std::optional<platform::GridCell> pendingCell_;
  engine::Vec2 pressedAt_;
  bool pressed_ = false;
};

}  // namespace game
