#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace platform {

// One square of a walk grid, by column (x, towards +x in the world) and row (y, towards +z).
struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(GridCell, GridCell) = default;
};

// Which cells of a rectangular grid can be walked on, and where each lies in the world. Cell
// (x, y) is the square of side cellSize centred on origin + (x * cellSize, 0, y * cellSize).
class WalkGrid {
 public:
  WalkGrid() = default;
  // Every cell starts walkable.
  WalkGrid(int width, int height, engine::Vec3 origin = {}, float cellSize = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  engine::Vec3 Origin() const { return origin_; }
  float CellSize() const { return cellSize_; }

  bool Contains(GridCell cell) const;
  // False outside the grid.
  bool IsWalkable(GridCell cell) const;
  // Ignored outside the grid.
  void SetWalkable(GridCell cell, bool walkable);

  engine::Vec3 CellCenter(GridCell cell) const;
  // The cell whose square holds the point seen from above (its height is not used); none outside.
  std::optional<GridCell> CellAt(engine::Vec3 world) const;

 private:
  int width_ = 0;
  int height_ = 0;
  engine::Vec3 origin_;
  float cellSize_ = 1;
  std::vector<bool> walkable_;
};

}  // namespace platform
