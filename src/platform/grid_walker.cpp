#include "platform/grid_walker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/runtime.h"

namespace platform {
namespace {

// Frame times summed in floats fall a hair short of whole steps (sixty 1/60 s frames at one cell
// a second make 0.99999...); without the slack such a step would end a frame late.
constexpr float kStepSlack = 1e-4f;

// About y, with looking along +z as 0 degrees and +x as 90.
engine::Quat Facing(GridCell from, GridCell to) {
  const float dx = static_cast<float>(to.x - from.x);
  const float dz = static_cast<float>(to.y - from.y);
  const float degrees = std::atan2(dx, dz) * 180.f / std::numbers::pi_v<float>;
  return engine::Quat::Euler(0, degrees, 0);
}

}  // namespace

void GridWalker::Walk(std::vector<GridCell> path) {
  const bool wasWalking = walking_;
  path_ = std::move(path);
  next_ = 1;
  progress_ = 0;
  if (path_.size() < 2 || !grid) {
    walking_ = false;
    OnIdle.Raise();
    OnWalkComplete.Raise();
    return;
  }
  engine::Transform& transform = GetTransform();
  const float height = transform.Position().y;
  engine::Vec3 start = grid->CellCenter(path_[0]);
  start.y = height;
  transform.SetPosition(start);
  transform.SetRotation(Facing(path_[0], path_[1]));
  walking_ = true;
  if (!wasWalking) OnMoving.Raise();
}

std::optional<GridCell> GridWalker::CurrentCell() const {
  if (!grid) return std::nullopt;
  return grid->CellAt(GetTransform().Position());
}

void GridWalker::PlaceOn(GridCell cell) {
  walking_ = false;
  path_.clear();
  next_ = 0;
  progress_ = 0;
  if (!grid) return;
  engine::Transform& transform = GetTransform();
  engine::Vec3 place = grid->CellCenter(cell);
  place.y = transform.Position().y;
  transform.SetPosition(place);
}

void GridWalker::OnFrame() {
  if (!walking_ || paused || !grid) return;
  engine::Transform& transform = GetTransform();
  const float height = transform.Position().y;
  auto placeAt = [&](engine::Vec3 world) {
    world.y = height;
    transform.SetPosition(world);
  };
  auto stopOn = [&](GridCell cell) {
    placeAt(grid->CellCenter(cell));
    walking_ = false;
    progress_ = 0;
    OnIdle.Raise();
    OnWalkComplete.Raise();
  };

  progress_ += GetRuntime().time.deltaTime * cellsPerSecond;
  while (true) {
    // Checked every frame, so a cell that closes while it is being entered turns the walker back.
    if (!grid->IsWalkable(path_[next_])) {
      stopOn(path_[next_ - 1]);
      return;
    }
    if (progress_ < 1 - kStepSlack) break;
    progress_ = std::max(progress_ - 1, 0.f);
    if (++next_ == path_.size()) {
      stopOn(path_.back());
      return;
    }
    transform.SetRotation(Facing(path_[next_ - 1], path_[next_]));
  }
  placeAt(engine::Vec3::Lerp(grid->CellCenter(path_[next_ - 1]), grid->CellCenter(path_[next_]),
                             progress_));
}

}  // namespace platform
