/*
 * Decides in each late frame what to show. A planned path gets footsteps and a cost label; without
 * one the label is hidden and the footsteps follow the cells the walker still has ahead. ShowCells
 * remembers what it last laid out and returns early when that is unchanged, otherwise it moves
 * pooled markers and hides the leftover ones. The label is placed anew each frame, since the
 * camera can move while the path stays the same.
 */
#include "world/path_preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "progression/designer_format.h"

namespace game {
namespace {

constexpr size_t INITIAL_FOOTSTEPS = 32;

// About y, from one cell towards the next, as the walker faces its steps.
engine::Quat StepFacing(platform::GridCell from, platform::GridCell to) {
  // The x difference comes first, so 0 degrees looks along the grid's y and 90 along its x: from
  // (2, 2) to (3, 2) is atan2(1, 0), or 90 degrees, and to (2, 1) it is 180.
  const float degrees =
      std::atan2(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y)) * 180.f /
      std::numbers::pi_v<float>;
  return engine::Quat::Euler(0, degrees, 0);
}

}  // namespace

void PathPreview::OnCreate() {
  // Kept before the first cost overwrites the text, because later costs are formatted from this
  // copy.
  if (engine::Text* text = costText.Get()) format_ = text->text;
  HideCost();
  footsteps_.reserve(INITIAL_FOOTSTEPS);
  if (!makeFootstep) return;
  for (size_t i = 0; i < INITIAL_FOOTSTEPS; ++i) {
    engine::Entity& step = makeFootstep(GetEntity());
    step.SetActive(false);
    footsteps_.emplace_back(&step);
  }
}

bool PathPreview::IsCostShown() const {
  const engine::RectTransform* label = costLabel.Get();
  return label && label->GetEntity().ActiveSelf();
}

void PathPreview::OnLateFrame() {
  const platform::GridPathFinder* finder = pathFinder.Get();
  const platform::GridWalker* character = walker.Get();
  if (!finder || !character) return;
  const std::vector<platform::GridCell>& planned = finder->LastPath();
  if (!planned.empty()) {
    // The planned path starts where the character stands; only the cells ahead get a footstep.
    ShowCells(std::span<const platform::GridCell>(planned).subspan(1));
    // The start cell is in the path but costs nothing: 4 cells make 3 moves.
    PlaceCostLabel(planned.back(), static_cast<int>(planned.size()) - 1);
    return;
  }
  HideCost();
  ShowCells(character->CellsAhead());
}

void PathPreview::ShowCells(std::span<const platform::GridCell> cells) {
  // Compares length, address and both end cells instead of the whole path. The empty test comes
  // first because front() and back() need at least one cell.
  const bool same = !cells.empty() && shown_ == static_cast<int>(cells.size()) &&
                    shownFrom_ == cells.data() && shownFront_ == cells.front() &&
                    shownBack_ == cells.back();
  if (same || (cells.empty() && shown_ == 0)) return;
  const platform::GridWalker* character = walker.Get();
  const platform::WalkGrid* grid = character ? character->grid : nullptr;
  if (!grid) return;
  while (footsteps_.size() < cells.size() && makeFootstep) {
    footsteps_.emplace_back(&makeFootstep(GetEntity()));
  }
  const size_t count = std::min(cells.size(), footsteps_.size());
  std::optional<platform::GridCell> from = character->CurrentCell();
  for (size_t i = 0; i < count; ++i) {
    engine::Entity* step = footsteps_[i].Get();
    if (!step) continue;
    // The first footstep faces away from the walker's cell. If that is unknown, the cell stands in
    // for its own predecessor and the marker keeps its rotation.
    const platform::GridCell before = i > 0 ? cells[i - 1] : from.value_or(cells[i]);
    engine::Vec3 place = grid->CellCenter(cells[i]);
    place.y += footstepHeight;
    step->GetTransform().SetPosition(place);
    if (before != cells[i]) step->GetTransform().SetRotation(StepFacing(before, cells[i]));
    step->SetActive(true);
  }
  // Hides what a longer path left behind: with 6 shown before and 4 now, markers 4 and 5 go.
  for (size_t i = count; i < static_cast<size_t>(shown_) && i < footsteps_.size(); ++i) {
    if (engine::Entity* step = footsteps_[i].Get()) step->SetActive(false);
  }
  // Records the markers laid out, not the cells asked for, so a path the pool could not cover
  // differs from this count and is tried again next frame.
  shown_ = static_cast<int>(count);
  shownFrom_ = cells.empty() ? nullptr : cells.data();
  if (!cells.empty()) {
    shownFront_ = cells.front();
    shownBack_ = cells.back();
  }
}

void PathPreview::PlaceCostLabel(platform::GridCell target, int moves) {
  engine::RectTransform* label = costLabel.Get();
  const engine::Camera* camera = engine::Camera::Main();
  const platform::GridWalker* character = walker.Get();
  if (!label || !camera || !character || !character->grid) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(character->grid->CellCenter(target));
  const engine::Canvas* canvas = label->GetCanvas();
  // A target that is not in front of the camera has no usable screen point.
  if (screen.z <= 0 || !canvas) {
    HideCost();
    return;
  }
  // Placed from the parent's lower left corner; a label right on the canvas starts at the screen's.
  const engine::RectTransform* parent = label->ParentRect();
  const engine::Rect area = parent ? parent->ScreenRect() : engine::Rect{};
  const float scale = canvas->ScaleFactor();
  label->anchorMin = label->anchorMax = {0, 0};
  // A little above the cell, so the finger that tapped it does not hide the figure.
  label->anchoredPosition = {(screen.x - area.x) / scale, (screen.y - area.y) / scale + 30};
  label->GetEntity().SetActive(true);
  // Formatting is skipped while the number stays the same; the initial -1 matches no real cost, so
  // the first one is written.
  if (moves != shownMoves_) {
    shownMoves_ = moves;
    if (engine::Text* text = costText.Get()) {
      text->text = moves == 1 ? oneMoveText : FormatDesigner(format_, moves);
    }
  }
}

void PathPreview::HideCost() {
  engine::RectTransform* label = costLabel.Get();
  if (label && label->GetEntity().ActiveSelf()) label->GetEntity().SetActive(false);
}

}  // namespace game
