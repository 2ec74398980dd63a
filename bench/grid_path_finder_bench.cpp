// Cost of one path search across a walled 32 x 32 island grid, and proof that the search's working
// memory is reused: every operator new of the program is counted, and the only allocation left
// per search is the returned path itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_count.h"
#include "platform/grid_path_finder.h"
#include "platform/walk_grid.h"

namespace {

using platform::GridCell;
using platform::GridPathFinder;
using platform::WalkGrid;

constexpr int SIZE = 32;

// Walls every fourth column, open at one end or the other in turn, so the path from one corner
// to the other snakes through the whole grid; a scatter of ponds makes it more than a corridor.
WalkGrid WalledGrid() {
  WalkGrid grid(SIZE, SIZE);
  for (int x = 3; x < SIZE - 1; x += 4) {
    const bool gapAtTop = (x / 4) % 2 == 0;
    for (int y = 0; y < SIZE; ++y) {
      if (gapAtTop ? y < SIZE - 2 : y > 1) grid.SetWalkable({x, y}, false);
    }
  }
  for (int x = 1; x < SIZE; x += 4) {
    for (int y = 5; y < SIZE - 4; y += 7) grid.SetWalkable({x, y}, false);
  }
  return grid;
}

void BM_FindPathAcrossWalledGrid(benchmark::State& state) {
  const WalkGrid grid = WalledGrid();
  const GridCell from{0, 0};
  const GridCell to{SIZE - 1, SIZE - 1};
  const size_t cells = GridPathFinder::FindPath(grid, from, to).size();  // warms the scratch
  if (cells == 0) state.SkipWithError("the benchmark grid has no path across");
  const long before = bench::Allocations();
  for (auto _ : state) {
    std::vector<GridCell> path = GridPathFinder::FindPath(grid, from, to);
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["allocs/search"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["path cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FindPathAcrossWalledGrid);

}  // namespace

BENCHMARK_MAIN();
