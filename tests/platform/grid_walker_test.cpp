#include "platform/grid_walker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "platform/walk_grid.h"

namespace platform {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float FRAME = 1 / 60.f;

// A walker standing 0.5 above (0, 0) of a 6 x 6 grid of 2-unit cells offset from the origin, so a
// walk that mixes up cells and world units or drops the height shows.
class GridWalkerTest : public ::testing::Test {
 protected:
  GridWalkerTest() {
    walker.grid = &grid;
    character.GetTransform().SetPosition({0, 0.5f, 0});
    walker.PlaceOn({0, 0});
    walker.OnMoving.Subscribe(nullptr, [this] { events.push_back("moving"); });
    walker.OnIdle.Subscribe(nullptr, [this] { events.push_back("idle"); });
    walker.OnWalkComplete.Subscribe(nullptr, [this] { events.push_back("complete"); });
  }

  // Frames until the walk ends (at most `limit`); how many it took.
  int FramesToFinish(int limit = 1000) {
    int frames = 0;
    while (walker.IsWalking() && frames < limit) {
      runtime.Step(FRAME);
      ++frames;
    }
    return frames;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(FRAME);
  }
  Vec3 Position() const { return character.GetTransform().Position(); }
  Vec3 Center(GridCell cell) const {
    Vec3 center = grid.CellCenter(cell);
    center.y = 0.5f;
    return center;
  }

  engine::Runtime runtime;
  WalkGrid grid{6, 6, {10, 0, 20}, 2};
  engine::Entity& character = runtime.CreateEntity("character");
  GridWalker& walker = character.AddComponent<GridWalker>();
  std::vector<std::string> events;
};

TEST_F(GridWalkerTest, StandsOnCellCentresKeepingItsHeight) {
  EXPECT_TRUE(Vec3::Approximately(Position(), {10, 0.5f, 20}));
  walker.PlaceOn({2, 3});
  EXPECT_TRUE(Vec3::Approximately(Position(), {14, 0.5f, 26}));
  EXPECT_EQ(walker.CurrentCell(), (GridCell{2, 3}));
  character.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(walker.CurrentCell(), std::nullopt);
}

// Steps of 1/60 s: whole steps must end on the frame the time is up, not a frame late.
TEST_F(GridWalkerTest, PaceFollowsCellsPerSecondOnScaledTime) {
  struct PaceCase {
    float cellsPerSecond;
    float timeScale;
    int steps;
    int frames;
  };
  const PaceCase cases[] = {
      {4, 1, 3, 45}, {4, 0.5f, 3, 90}, {2, 1, 5, 150}, {6, 1, 1, 10}, {1, 1, 1, 60}};
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cellsPerSecond << " cells/s at x" << c.timeScale);
    walker.PlaceOn({0, 0});
    walker.cellsPerSecond = c.cellsPerSecond;
    runtime.time.timeScale = c.timeScale;
    std::vector<GridCell> path;
    for (int x = 0; x <= c.steps; ++x) path.push_back({x, 0});
    walker.Walk(path);
    EXPECT_EQ(FramesToFinish(), c.frames);
    EXPECT_TRUE(Vec3::Approximately(Position(), Center({c.steps, 0})));
    EXPECT_EQ(walker.CurrentCell(), (GridCell{c.steps, 0}));
  }
}

TEST_F(GridWalkerTest, MovesSteadilyFromCentreToCentre) {
  walker.Walk({{0, 0}, {1, 0}, {1, 1}});
  Frames(5);  // a third of the first step
  EXPECT_TRUE(Vec3::Approximately(Position(), {10 + 2 / 3.f, 0.5f, 20}, 1e-3f));
  Frames(10);
  EXPECT_TRUE(Vec3::Approximately(Position(), Center({1, 0}), 1e-3f));
  Frames(5);
  EXPECT_TRUE(Vec3::Approximately(Position(), {12, 0.5f, 20 + 2 / 3.f}, 1e-3f));
}

TEST_F(GridWalkerTest, FacesEachStepsDirection) {
  // Look along +z is 0 degrees about y, along +x 90.
  struct FacingCase {
    GridCell to;
    float yaw;
  };
  const FacingCase cases[] = {{{2, 3}, 0}, {{3, 2}, 90}, {{2, 1}, 180}, {{1, 2}, 270}};
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.yaw);
    walker.PlaceOn({2, 2});
    walker.Walk({{2, 2}, c.to});
    Frames(2);
    EXPECT_TRUE(Quat::Approximately(character.GetTransform().Rotation(), Quat::Euler(0, c.yaw, 0)));
  }
  // A turn at a corner: the second step faces its own way.
  walker.PlaceOn({0, 0});
  walker.Walk({{0, 0}, {1, 0}, {1, 1}});
  Frames(17);
  EXPECT_TRUE(Quat::Approximately(character.GetTransform().Rotation(), Quat::Euler(0, 0, 0)));
}

TEST_F(GridWalkerTest, RaisesMovingOnStartThenIdleAndCompleteAtTheEnd) {
  walker.Walk({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(events, std::vector<std::string>{"moving"});
  Frames(29);
  EXPECT_EQ(events, std::vector<std::string>{"moving"});
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"moving", "idle", "complete"}));
  EXPECT_FALSE(walker.IsWalking());
  Frames(10);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(GridWalkerTest, APathOfOneCellCompletesAtOnceWithoutMoving) {
  walker.Walk({{0, 0}});
  EXPECT_EQ(events, (std::vector<std::string>{"idle", "complete"}));
  EXPECT_FALSE(walker.IsWalking());
}

// The cell two steps on closes at a time of the walk; the walker stops on (1, 0) whether it had
// not reached (1, 0) yet or was already on its way to the closed cell.
TEST_F(GridWalkerTest, StopsOnTheLastCellReachedWhenTheNextCloses) {
  for (int framesBeforeClosing : {5, 20, 29}) {
    SCOPED_TRACE(framesBeforeClosing);
    events.clear();
    grid.SetWalkable({2, 0}, true);
    walker.PlaceOn({0, 0});
    walker.Walk({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    Frames(framesBeforeClosing);
    grid.SetWalkable({2, 0}, false);
    FramesToFinish();
    EXPECT_EQ(walker.CurrentCell(), (GridCell{1, 0}));
    EXPECT_TRUE(Vec3::Approximately(Position(), Center({1, 0})));
    EXPECT_EQ(events, (std::vector<std::string>{"moving", "idle", "complete"}));
  }
}

TEST_F(GridWalkerTest, PausedHoldsTheWalkWhereItIs) {
  walker.Walk({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  Frames(10);
  const Vec3 held = Position();
  walker.paused = true;
  Frames(60);
  EXPECT_TRUE(walker.IsWalking());
  EXPECT_EQ(Position(), held);
  walker.paused = false;
  EXPECT_EQ(FramesToFinish(), 35);
  EXPECT_EQ(walker.CurrentCell(), (GridCell{3, 0}));
}

TEST_F(GridWalkerTest, PlaceOnEndsAWalkSilently) {
  walker.Walk({{0, 0}, {1, 0}, {2, 0}});
  Frames(3);
  walker.PlaceOn({4, 4});
  Frames(60);
  EXPECT_FALSE(walker.IsWalking());
  EXPECT_EQ(walker.CurrentCell(), (GridCell{4, 4}));
  EXPECT_EQ(events, std::vector<std::string>{"moving"});
}

}  // namespace
}  // namespace platform
