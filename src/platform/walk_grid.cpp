#include "platform/walk_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

WalkGrid::WalkGrid(int width, int height, engine::Vec3 origin, float cellSize)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      origin_(origin),
      cellSize_(cellSize),
      walkable_(static_cast<size_t>(width_) * static_cast<size_t>(height_), true) {}

bool WalkGrid::Contains(GridCell cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
}

bool WalkGrid::IsWalkable(GridCell cell) const {
  return Contains(cell) && walkable_[static_cast<size_t>(cell.y) * width_ + cell.x];
}

void WalkGrid::SetWalkable(GridCell cell, bool walkable) {
  if (Contains(cell)) walkable_[static_cast<size_t>(cell.y) * width_ + cell.x] = walkable;
}

engine::Vec3 WalkGrid::CellCenter(GridCell cell) const {
  return origin_ + engine::Vec3{static_cast<float>(cell.x) * cellSize_, 0,
                                static_cast<float>(cell.y) * cellSize_};
}

std::optional<GridCell> WalkGrid::CellAt(engine::Vec3 world) const {
  if (!(cellSize_ > 0)) return std::nullopt;
  // Cells are centred on their coordinates, so a square starts half a cell before its centre.
  const float column = std::floor((world.x - origin_.x) / cellSize_ + 0.5f);
  const float row = std::floor((world.z - origin_.z) / cellSize_ + 0.5f);
  // Compared as floats first: a point far away (or not a number) must never reach the cast.
  if (!(column >= 0 && row >= 0 && column < static_cast<float>(width_) &&
        row < static_cast<float>(height_))) {
    return std::nullopt;
  }
  return GridCell{static_cast<int>(column), static_cast<int>(row)};
}

}  // namespace platform
