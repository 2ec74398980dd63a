#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "platform/walk_grid.h"

namespace platform {

// Walks its entity along a path of grid cells, cell centre to cell centre at a steady pace of
// scaled game time, turning to face each step. The entity's transform is the character's place.
class GridWalker : public engine::Component {
 public:
  const WalkGrid* grid = nullptr;  // not owned; outlives the component
  float cellsPerSecond = 4;
  // Holds the walk where it is; the game sets it while play is paused.
  bool paused = false;

  // The end of the path was reached, or the next cell could not be entered (it stopped being
  // walkable): the walker stands on the last cell it reached.
  engine::Event<> OnWalkComplete;
  // The walker stopped (raised just before OnWalkComplete) or started moving.
  engine::Event<> OnIdle;
  engine::Event<> OnMoving;

  // Starts walking; the path's first cell is where the walker stands. A path of fewer than two
  // cells completes at once. Replaces a walk under way.
  void Walk(std::vector<GridCell> path);
  bool IsWalking() const { return walking_; }
  // The cells still to be entered on the walk under way, the target last; empty when standing.
  std::span<const GridCell> CellsAhead() const {
    return walking_ ? std::span<const GridCell>(path_).subspan(next_) : std::span<const GridCell>();
  }
  // The cell under the walker's position; none off the grid or without one.
  std::optional<GridCell> CurrentCell() const;
  // Puts the walker on a cell's centre at once, ending any walk without raising events.
  void PlaceOn(GridCell cell);

  void OnFrame() override;

 private:
  std::vector<GridCell> path_;
  size_t next_ = 0;  // index in path_ of the cell being walked to
  float progress_ = 0;
  bool walking_ = false;
};

}  // namespace platform
