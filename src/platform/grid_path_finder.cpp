#include "platform/grid_path_finder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/grid_walker.h"

namespace platform {
namespace {

// One entry of the open list. Entries are never updated in place: a better route pushes a new
// one and the old one is skipped when it surfaces.
struct OpenEntry {
  int f;
  int h;
  int index;
};

// Orders the heap so the front is the entry to expand next: the lowest estimate, then the one
// nearest the target (it runs straight on instead of fanning out), then the lowest cell index. The
// order is total, so the same grid always expands the same cells and gives the same path.
bool ExpandsLater(const OpenEntry& a, const OpenEntry& b) {
  if (a.f != b.f) return a.f > b.f;
  if (a.h != b.h) return a.h > b.h;
  return a.index > b.index;
}

// The search's working memory, kept between searches so a warm search allocates nothing. A cell's
// cost and parent count only while its stamp is the current search's, so nothing is cleared.
struct SearchScratch {
  std::vector<int> cost;
  std::vector<int> parent;
  std::vector<uint32_t> seen;    // stamp of the search that reached the cell
  std::vector<uint32_t> closed;  // stamp of the search that expanded the cell
  std::vector<OpenEntry> open;
  uint32_t stamp = 0;

  void Begin(size_t cells) {
    if (seen.size() < cells) {
      cost.resize(cells);
      parent.resize(cells);
      seen.resize(cells, 0);
      closed.resize(cells, 0);
    }
    if (++stamp == 0) {
      // Wrapped after four billion searches: old stamps could pass for new ones.
      std::fill(seen.begin(), seen.end(), 0);
      std::fill(closed.begin(), closed.end(), 0);
      stamp = 1;
    }
    open.clear();
  }
};

int Manhattan(GridCell a, GridCell b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// A* from `from` to `to` into `path` (cleared first; left empty when there is no path).
void Search(const WalkGrid& grid, GridCell from, GridCell to, std::vector<GridCell>& path) {
  path.clear();
  if (!grid.Contains(from) || !grid.IsWalkable(to)) return;
  if (from == to) {
    path.push_back(from);
    return;
  }

  thread_local SearchScratch scratch;
  const int width = grid.Width();
  scratch.Begin(static_cast<size_t>(width) * static_cast<size_t>(grid.Height()));
  const uint32_t stamp = scratch.stamp;
  const int start = from.y * width + from.x;
  const int goal = to.y * width + to.x;

  scratch.seen[start] = stamp;
  scratch.cost[start] = 0;
  scratch.parent[start] = -1;
  const int startH = Manhattan(from, to);
  scratch.open.push_back({startH, startH, start});

  constexpr GridCell kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  bool found = false;
  while (!scratch.open.empty()) {
    std::pop_heap(scratch.open.begin(), scratch.open.end(), ExpandsLater);
    const OpenEntry entry = scratch.open.back();
    scratch.open.pop_back();
    if (scratch.closed[entry.index] == stamp) continue;  // a stale entry of a cell done already
    if (entry.index == goal) {
      found = true;
      break;
    }
    scratch.closed[entry.index] = stamp;
    const GridCell cell{entry.index % width, entry.index / width};
    const int nextCost = scratch.cost[entry.index] + 1;
    for (GridCell step : kSteps) {
      const GridCell neighbour{cell.x + step.x, cell.y + step.y};
      if (!grid.IsWalkable(neighbour)) continue;
      const int index = neighbour.y * width + neighbour.x;
      if (scratch.closed[index] == stamp) continue;
      if (scratch.seen[index] == stamp && scratch.cost[index] <= nextCost) continue;
      scratch.seen[index] = stamp;
      scratch.cost[index] = nextCost;
      scratch.parent[index] = entry.index;
      const int h = Manhattan(neighbour, to);
      scratch.open.push_back({nextCost + h, h, index});
      std::push_heap(scratch.open.begin(), scratch.open.end(), ExpandsLater);
    }
  }
  if (!found) return;

  // Sized before it is filled, so the result grows at most once.
  size_t length = 0;
  for (int index = goal; index >= 0; index = scratch.parent[index]) ++length;
  path.resize(length);
  for (int index = goal; index >= 0; index = scratch.parent[index]) {
    path[--length] = {index % width, index / width};
  }
}

}  // namespace

std::vector<GridCell> GridPathFinder::FindPath(const WalkGrid& grid, GridCell from, GridCell to) {
  std::vector<GridCell> path;
  Search(grid, from, to, path);
  return path;
}

bool GridPathFinder::IsIgnoringTaps() const {
  if (!IsActiveAndEnabled() || locked) return true;
  if (const GridWalker* w = walker.Get(); w && w->IsWalking()) return true;
  return isBlocked && isBlocked();
}

bool GridPathFinder::Plan(GridCell target) {
  lastPath_.clear();
  if (IsIgnoringTaps()) return false;
  const GridWalker* w = walker.Get();
  const std::optional<GridCell> start = w ? w->CurrentCell() : std::nullopt;
  // The previous plan's buffer is searched into, so planning again allocates nothing once warm.
  if (grid && start) Search(*grid, *start, target, lastPath_);
  const bool overLimit =
      limitBySteps && static_cast<int>(lastPath_.size()) - 1 > stepLimit_ && !lastPath_.empty();
  if (lastPath_.empty() || overLimit) {
    lastPath_.clear();
    OnPathRefused.Raise(target);
    return false;
  }
  return true;
}

void GridPathFinder::Tap(GridCell target) {
  if (IsIgnoringTaps()) return;
  if (twoTapRouting && PlannedTarget() == target) {
    Confirm();
    return;
  }
  if (Plan(target) && !twoTapRouting) Confirm();
}

bool GridPathFinder::Confirm() {
  if (lastPath_.empty() || IsIgnoringTaps()) return false;
  OnPathSet.Raise();
  std::vector<GridCell> path = std::move(lastPath_);
  lastPath_.clear();
  // A listener may have destroyed the walker during the raise.
  if (GridWalker* w = walker.Get()) w->Walk(std::move(path));
  return true;
}

std::optional<GridCell> GridPathFinder::PlannedTarget() const {
  if (lastPath_.empty()) return std::nullopt;
  return lastPath_.back();
}

}  // namespace platform
