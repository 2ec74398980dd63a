/*
 * Tests grid path finding from the bottom up: the mapping between cells and world points, the
 * search itself, then the component that turns taps into a walk. The search is run over small
 * drawn maps whose shortest lengths are known. The component tests share a fixture with one grid,
 * a walker and a finder, where a plan is made first, then confirmed, which raises an event and
 * hands the path to the walker. Listeners in the fixture record refusals and what is visible
 * during that event, since the plan is gone once the handover is over.
 */
#include "platform/grid_path_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine/runtime.h"
#include "platform/grid_walker.h"
#include "platform/walk_grid.h"

namespace platform {
namespace {

using engine::Vec3;

// The grid's own geometry: squares centred on origin + cell * size, the height ignored.
TEST(WalkGridTest, CellsAndWorldPointsMeetAtTheSquares) {
  // Origin (10, 5, -2) and size 2 put cell (1, 2) at x = 10 + 1 * 2 = 12 and z = -2 + 2 * 2 = 2,
  // with y taken from the origin.
  WalkGrid grid(4, 3, {10, 5, -2}, 2);
  EXPECT_EQ(grid.CellCenter({1, 2}), (Vec3{12, 5, 2}));
  struct PointCase {
    Vec3 world;
    std::optional<GridCell> cell;
  };
  // A square owns its lower edge but not its upper one. Column 1 runs from 11 up to 13, so x = 13
  // already belongs to column 2. The grid as a whole runs from 9 to 17 in x and from -3 to 3 in z,
  // which leaves 8.9, 17 and z = 3 outside. At 1e30 the cell index would not fit an int, and the
  // answer must still be no cell.
  const PointCase cases[] = {
      {{10, 0, -2}, GridCell{0, 0}},      {{12, 99, 2}, GridCell{1, 2}},
      {{12.9f, 0, 2.9f}, GridCell{1, 2}}, {{13, 0, 2}, GridCell{2, 2}},
      {{8.9f, 0, -2}, std::nullopt},      {{17, 0, -2}, std::nullopt},
      {{10, 0, 3}, std::nullopt},         {{1e30f, 0, 0}, std::nullopt},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(grid.CellAt(c.world), c.cell) << c.world.x << ", " << c.world.z;
  }
}

TEST(WalkGridTest, OnlyCellsInsideCanBeWalkedOrChanged) {
  WalkGrid grid(3, 2);
  EXPECT_TRUE(grid.IsWalkable({2, 1}));
  grid.SetWalkable({2, 1}, false);
  EXPECT_FALSE(grid.IsWalkable({2, 1}));
  EXPECT_TRUE(grid.IsWalkable({1, 1}));
  grid.SetWalkable({3, 0}, true);  // outside: ignored, and must not spill into the next row
  grid.SetWalkable({-1, 1}, false);
  EXPECT_TRUE(grid.IsWalkable({0, 1}));
  // One cell past each of the four sides.
  for (GridCell outside : {GridCell{3, 0}, GridCell{0, 2}, GridCell{-1, 0}, GridCell{0, -1}}) {
    EXPECT_FALSE(grid.Contains(outside));
    EXPECT_FALSE(grid.IsWalkable(outside));
  }
}

// Maps are drawn with row 0 at the top: '.' ground, '#' wall, '~' water, S start, T target,
// B both start and target, s a start and t a target in the water.
struct MapGrid {
  WalkGrid grid;
  GridCell start;
  GridCell target;
};

// The width comes from the first row, so a map needs at least one row, and all rows must be
// equally long. The row index becomes the cell's y.
MapGrid Parse(const std::vector<std::string>& rows) {
  MapGrid map{WalkGrid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())), {}, {}};
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const char c = rows[y][x];
      if (c == '#' || c == '~' || c == 's' || c == 't') map.grid.SetWalkable({x, y}, false);
      if (c == 'S' || c == 's' || c == 'B') map.start = {x, y};
      if (c == 'T' || c == 't' || c == 'B') map.target = {x, y};
    }
  }
  return map;
}

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  // Counts moves, not cells: "S...T" is 4 steps over 5 cells, and a path from a cell to itself is
  // 0 steps over 1 cell.
  int steps;  // -1: no path
};

class FindPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FindPathTest, FindsTheShortestWalkableChainFromStartToTarget) {
  const MapGrid map = Parse(GetParam().rows);
  const std::vector<GridCell> path = GridPathFinder::FindPath(map.grid, map.start, map.target);
  if (GetParam().steps < 0) {
    EXPECT_TRUE(path.empty());
    return;
  }
  ASSERT_EQ(static_cast<int>(path.size()), GetParam().steps + 1);
  EXPECT_EQ(path.front(), map.start);
  EXPECT_EQ(path.back(), map.target);
  // Starts at 1 because the start cell itself may be unwalkable, as when a character stands in
  // water. A summed difference of exactly 1 rules out diagonal moves, jumps and repeated cells.
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_TRUE(map.grid.IsWalkable(path[i])) << "cell " << i;
    EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1)
        << "step " << i;
  }
  // The same grid, built again, gives the very same path.
  const MapGrid again = Parse(GetParam().rows);
  // Matters where routes tie: AroundWater can be solved in 8 steps over the top or along the
  // bottom, and the choice must not vary between runs.
  EXPECT_EQ(GridPathFinder::FindPath(again.grid, again.start, again.target), path);
}

// The step counts can be traced by hand. AroundAWall goes 3 down to the gap in the bottom row, 4
// right and 2 up, which makes 9. The winding corridor is 3 down, 2 right, 3 up, 2 right and 3
// down, which makes 13.
INSTANTIATE_TEST_SUITE_P(Maps, FindPathTest,
                         ::testing::Values(PathCase{"Straight", {"S...T"}, 4},
                                           PathCase{"AroundAWall",
                                                    {"S.#..",  //
                                                     "..#.T",  //
                                                     "..#..",  //
                                                     "....."},
                                                    9},
                                           PathCase{"AroundWater",
                                                    {".....",  //
                                                     ".~~~.",  //
                                                     "S~~~T",  //
                                                     ".~~~.",  //
                                                     "....."},
                                                    8},
                                           PathCase{"ThroughAWindingCorridor",
                                                    {"S#...",  //
                                                     ".#.#.",  //
                                                     ".#.#.",  //
                                                     "...#T"},
                                                    13},
                                           PathCase{"FromAnUnwalkableStart",
                                                    {"~~..",  //
                                                     "~s.T"},
                                                    2},
                                           PathCase{"ToItself", {"..B.."}, 0},
                                           PathCase{"WalledIn",
                                                    {"S.#..",  //
                                                     "..#.T",  //
                                                     "###.."},
                                                    -1},
                                           PathCase{"ToWater", {"S.t"}, -1}),
                         game::CaseName());

TEST(FindPathOutsideTest, CellsOffTheGridHaveNoPath) {
  WalkGrid grid(3, 3);
  EXPECT_TRUE(GridPathFinder::FindPath(grid, {0, 0}, {3, 0}).empty());
  EXPECT_TRUE(GridPathFinder::FindPath(grid, {-1, 0}, {1, 0}).empty());
  // Unwalkable target on itself: still no path.
  grid.SetWalkable({1, 1}, false);
  // An unwalkable start is allowed but an unwalkable target is not, and the target's rule wins
  // when both are the same cell.
  EXPECT_TRUE(GridPathFinder::FindPath(grid, {1, 1}, {1, 1}).empty());
}

// A finder with its walker on a 6 x 6 open grid; the walker stands on (0, 0).
class GridPathFinderTest : public ::testing::Test {
 public:
  GridPathFinderTest() {
    walker.grid = &grid;
    walker.PlaceOn({0, 0});
    finder.grid = &grid;
    finder.walker = &walker;
    // Ten steps is the distance from (0, 0) to the far corner (5, 5), so on the open grid this
    // limit refuses nothing until a test lowers it.
    finder.SetStepLimit(10);
    finder.OnPathRefused.Subscribe(nullptr, [this](GridCell cell) { refused.push_back(cell); });
    // Takes a snapshot during the raise, because a test that looks after Confirm returns finds the
    // path cleared and the walker already moving.
    finder.OnPathSet.Subscribe(nullptr, [this] {
      ++pathsSet;
      pathDuringRaise = finder.LastPath();
      walkingDuringRaise = walker.IsWalking();
    });
  }

  // Declared first because the entities below are created from it while the members are
  // initialised in order.
  engine::Runtime runtime;
  WalkGrid grid{6, 6};
  engine::Entity& character = runtime.CreateEntity("character");
  GridWalker& walker = character.AddComponent<GridWalker>();
  GridPathFinder& finder = runtime.CreateEntity("map").AddComponent<GridPathFinder>();
  std::vector<GridCell> refused;
  int pathsSet = 0;
  std::vector<GridCell> pathDuringRaise;
  bool walkingDuringRaise = false;
};

TEST_F(GridPathFinderTest, TheStepLimitRefusesLongerPathsAndAcceptsOneOfExactlyTheLimit) {
  struct LimitCase {
    int limit;
    bool limited;
    GridCell target;  // steps from (0, 0): x + y
    bool accepted;
  };
  // With a limit of 3, (3, 0) takes exactly 3 steps and passes, while (2, 2) takes 4 and is
  // refused. A limit of 0 still accepts the walker's own cell, and is ignored altogether when
  // limiting is off.
  const LimitCase cases[] = {
      {3, true, {3, 0}, true},  {3, true, {2, 2}, false}, {0, true, {0, 0}, true},
      {0, true, {1, 0}, false}, {0, false, {5, 5}, true},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "limit " << c.limit << " to " << c.target.x << "," << c.target.y);
    // The fixture is shared by all the cases, so refusals from an earlier one must not be counted
    // here.
    refused.clear();
    finder.SetStepLimit(c.limit);
    finder.limitBySteps = c.limited;
    EXPECT_EQ(finder.Plan(c.target), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(static_cast<int>(finder.LastPath().size()), c.target.x + c.target.y + 1);
      EXPECT_EQ(finder.PlannedTarget(), c.target);
      EXPECT_TRUE(refused.empty());
    } else {
      // The case before this one left an accepted plan, so this also shows that a refusal drops
      // it.
      EXPECT_TRUE(finder.LastPath().empty());
      EXPECT_EQ(finder.PlannedTarget(), std::nullopt);
      EXPECT_EQ(refused, std::vector<GridCell>{c.target});
    }
  }
}

TEST_F(GridPathFinderTest, AnUnreachableTapIsRefusedAndDropsThePreviousPlan) {
  // Walls off the whole of column 3, leaving (4, 0) cut off while (2, 2) stays reachable in 4
  // steps.
  for (int y = 0; y < 6; ++y) grid.SetWalkable({3, y}, false);
  ASSERT_TRUE(finder.Plan({2, 2}));
  EXPECT_FALSE(finder.Plan({4, 0}));
  EXPECT_TRUE(finder.LastPath().empty());
  EXPECT_EQ(refused, (std::vector<GridCell>{GridCell{4, 0}}));
  // With no plan left there is nothing to confirm, and no event is raised.
  EXPECT_FALSE(finder.Confirm());
  EXPECT_EQ(pathsSet, 0);
}

TEST_F(GridPathFinderTest, WithoutAWalkerOnTheGridEveryPlanIsRefused) {
  walker.GetTransform().SetPosition({-5, 0, 0});
  EXPECT_FALSE(finder.Plan({1, 0}));
  finder.walker = nullptr;
  EXPECT_FALSE(finder.Plan({1, 0}));
  // Both refusals are reported to listeners, including the one made with no walker at all.
  EXPECT_EQ(refused.size(), 2u);
}

TEST_F(GridPathFinderTest, TwoTapsPlanThenHandOverAndATapElsewherePlansAnew) {
  finder.Tap({2, 0});
  EXPECT_EQ(finder.PlannedTarget(), (GridCell{2, 0}));
  EXPECT_FALSE(walker.IsWalking());
  // A tap on a different cell replaces the plan instead of confirming it; only a second tap on the
  // planned cell hands the path over.
  finder.Tap({0, 3});
  EXPECT_EQ(finder.PlannedTarget(), (GridCell{0, 3}));
  EXPECT_EQ(pathsSet, 0);
  finder.Tap({0, 3});
  EXPECT_EQ(pathsSet, 1);
  EXPECT_TRUE(walker.IsWalking());
  EXPECT_EQ(finder.PlannedTarget(), std::nullopt);
}

TEST_F(GridPathFinderTest, OneTapHandsOverWithoutTwoTapRouting) {
  finder.twoTapRouting = false;
  finder.Tap({2, 1});
  EXPECT_EQ(pathsSet, 1);
  EXPECT_TRUE(walker.IsWalking());
}

// Listeners (the move payment) read the path during the raise; the walk starts only after it.
TEST_F(GridPathFinderTest, PathSetSeesTheLastPathThenItIsClearedAndTheWalkerWalksIt) {
  ASSERT_TRUE(finder.Plan({2, 1}));
  // Copied before Confirm, which empties the finder's own path.
  const std::vector<GridCell> planned = finder.LastPath();
  ASSERT_TRUE(finder.Confirm());
  EXPECT_EQ(pathDuringRaise, planned);
  EXPECT_FALSE(walkingDuringRaise);
  EXPECT_TRUE(finder.LastPath().empty());
  EXPECT_TRUE(walker.IsWalking());
  // Capped at 120 frames, two seconds of game time, so a walker that never arrives fails the check
  // below instead of hanging the test.
  for (int i = 0; i < 120 && walker.IsWalking(); ++i) runtime.Step(1 / 60.f);
  EXPECT_EQ(walker.CurrentCell(), (GridCell{2, 1}));
}

TEST_F(GridPathFinderTest, TapsAreIgnoredWhileDisabledLockedWalkingOrBlocked) {
  struct IgnoreCase {
    const char* name;
    // The setter reaches the fixture through a base reference, which is why the fixture's members
    // are public: a derived test could not use protected ones this way.
    void (*set)(GridPathFinderTest&, bool on);
  };
  const IgnoreCase cases[] = {
      {"disabled", [](GridPathFinderTest& t, bool on) { t.finder.SetEnabled(!on); }},
      {"locked", [](GridPathFinderTest& t, bool on) { t.finder.locked = on; }},
      {"blocked", [](GridPathFinderTest& t, bool on) { t.finder.isBlocked = [on] { return on; }; }},
      {"walking",
       [](GridPathFinderTest& t, bool on) {
         if (on) {
           t.walker.Walk({{0, 0}, {0, 1}, {0, 2}});
         } else {
           t.walker.PlaceOn({0, 0});
         }
       }},
  };
  for (const IgnoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A plan is made first so that the ignoring state has something to drop, and so that the tap
    // on (1, 1) below would have confirmed it.
    ASSERT_TRUE(finder.Plan({1, 1}));
    c.set(*this, true);
    EXPECT_TRUE(finder.IsIgnoringTaps());
    EXPECT_FALSE(finder.Confirm());
    finder.Tap({1, 1});
    finder.Tap({3, 3});
    EXPECT_FALSE(finder.Plan({2, 2}));
    EXPECT_EQ(pathsSet, 0);
    // An ignored tap is not a refused one: Plan returns false here, yet listeners hear nothing.
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(finder.LastPath().empty());
    // Undoes the state, since the next case must be able to plan from (0, 0) again.
    c.set(*this, false);
    EXPECT_FALSE(finder.IsIgnoringTaps());
  }
}

}  // namespace
}  // namespace platform
