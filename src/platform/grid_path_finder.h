#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace platform {

class GridWalker;

// Finds paths of 4-neighbour steps over a walk grid with A*, and turns taps on the grid into
// walks. A tap plans a path from the walker's cell to the tapped one; with two-tap routing a second
// tap on the same cell hands that path to the walker, otherwise the first tap does. A path lists
// the start cell first and the target last, so n cells are n - 1 steps; in step-limited mode a path
// of more steps than the limit is refused and nothing is offered. Taps are ignored while the
// component is disabled or locked, while the walker walks, and while isBlocked says so.
class GridPathFinder : public engine::Component {
 public:
  const WalkGrid* grid = nullptr;  // not owned; outlives the component
  engine::Ref<GridWalker> walker;
  bool limitBySteps = true;
  bool twoTapRouting = true;
  bool locked = false;
  // Set by the game: true while taps must be ignored (a popup is open).
  std::function<bool()> isBlocked;

  // A path was handed to the walker; LastPath() still holds it during the raise and is cleared
  // right after.
  engine::Event<> OnPathSet;
  // A tap was not ignored but offered nothing: its cell cannot be reached, or only in more steps
  // than the limit. The argument is the tapped cell.
  engine::Event<GridCell> OnPathRefused;

  // The shortest path from `from` to `to`, both included; empty when `to` is not walkable or cannot
  // be reached. `from` itself need not be walkable. From a cell to itself: that one cell.
  static std::vector<GridCell> FindPath(const WalkGrid& grid, GridCell from, GridCell to);

  void SetStepLimit(int steps) { stepLimit_ = steps; }
  int StepLimit() const { return stepLimit_; }

  // True when a tap now would be ignored.
  bool IsIgnoringTaps() const;
  // Plans a path from the walker's cell to target and keeps it as the last path. False, with the
  // last path cleared, when taps are ignored now, the target cannot be reached or the path is over
  // the limit (OnPathRefused is raised for the last two).
  bool Plan(GridCell target);
  // A tap on a cell: a second tap on the planned target (or any tap without two-tap routing) hands
  // the path over; any other tap plans anew.
  void Tap(GridCell target);
  // Hands the last path to the walker: raises OnPathSet, clears the last path, starts the walk.
  // False when there is no last path or taps are ignored now.
  bool Confirm();

  // The path most recently planned and not yet handed over; empty when none.
  const std::vector<GridCell>& LastPath() const { return lastPath_; }
  std::optional<GridCell> PlannedTarget() const;

 private:
  std::vector<GridCell> lastPath_;
  int stepLimit_ = 0;
};

}  // namespace platform
