/*
 * Builds a small map with a walker, a path finder and a preview, then taps cells and checks which
 * footsteps are active, whether the cost is shown and what it reads. The fixture's constructor
 * stores the scene recipe in buildMap before it calls Visit, so a test body starts with the map's
 * pointers already filled in. Taps go to the finder, a runtime step follows, and the results are
 * read back from the preview's child entities and its text.
 */
#include "world/path_preview.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "platform/walk_grid.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

// A 6 x 3 field seen from above, the character on (0, 1), and the preview with its label.
class PathPreviewTest : public WorldTest {
 protected:
  PathPreviewTest() {
    buildMap = [this](engine::Scene& scene) {
      engine::Entity& eye = scene.CreateEntity("MainCamera");
      eye.tag = "MainCamera";
      eye.AddComponent<engine::Camera>();
      eye.GetTransform().SetPosition({2.5f, 10, 1});
      // The small z keeps the downward view from being exactly vertical, where a look rotation
      // with y as up has no defined roll.
      eye.GetTransform().SetRotation(engine::Quat::LookRotation({0, -1, 0.001f}));

      walker = &scene.CreateEntity("Character").AddComponent<platform::GridWalker>();
      walker->grid = &grid;
      walker->cellsPerSecond = 10;
      walker->PlaceOn({0, 1});
      finder = &scene.CreateEntity("Finder").AddComponent<platform::GridPathFinder>();
      finder->grid = &grid;
      finder->walker = walker;
      finder->SetStepLimit(10);

      engine::Entity& canvas = scene.CreateEntity("Hud");
      canvas.AddComponent<engine::Canvas>();
      engine::Entity& label = canvas.CreateChild("PathCost");
      label.AddComponent<engine::RectTransform>();
      engine::Text& text = label.CreateChild("Label").AddComponent<engine::Text>();
      text.text = "{0} moves";

      engine::Entity& holder = scene.CreateEntity("Preview");
      // The holder stays inactive while the fields are set, so the preview first becomes active
      // with everything it refers to in place.
      holder.SetActive(false);
      preview = &holder.AddComponent<PathPreview>();
      preview->pathFinder = finder;
      preview->walker = walker;
      preview->costLabel = label.GetComponent<engine::RectTransform>();
      preview->costText = &text;
      preview->makeFootstep = [](engine::Entity& parent) -> engine::Entity& {
        return parent.CreateChild("Footstep");
      };
      holder.SetActive(true);
    };
    Visit();
  }

  // The footsteps on screen, by cell.
  std::vector<platform::GridCell> ShownCells() const {
    std::vector<platform::GridCell> cells;
    const engine::Entity& holder = preview->GetEntity();
    for (int i = 0; i < holder.ChildCount(); ++i) {
      const engine::Entity& step = holder.GetChild(i);
      // Inactive children are skipped before their position is looked at; the dereference relies
      // on an active footstep lying inside the grid.
      if (step.ActiveSelf()) cells.push_back(*grid.CellAt(step.GetTransform().Position()));
    }
    return cells;
  }
  std::string CostText() const { return preview->costText->text; }

  platform::WalkGrid grid{6, 3};
  platform::GridWalker* walker = nullptr;
  platform::GridPathFinder* finder = nullptr;
  PathPreview* preview = nullptr;
};

TEST_F(PathPreviewTest, APlannedWalkShowsAFootstepOnEachCellAheadAndItsCost) {
  EXPECT_TRUE(ShownCells().empty());
  EXPECT_FALSE(preview->IsCostShown());

  finder->Tap({3, 1});
  runtime.Step(FRAME);
  // The walker's own cell (0, 1) gets no footstep. The cells are collected in child order, so this
  // also checks that they run from the walker to the target.
  EXPECT_EQ(ShownCells(), (std::vector<platform::GridCell>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_TRUE(preview->IsCostShown());
  EXPECT_EQ(CostText(), "3 moves");
  // Over the target: right of the screen's middle, where x = 3 is seen.
  const engine::Rect label = preview->costLabel->ScreenRect();
  EXPECT_GT(label.Center().x, engine::Screen::Get().width / 2.f);

  finder->Tap({1, 1});
  runtime.Step(FRAME);
  EXPECT_EQ(ShownCells(), (std::vector<platform::GridCell>{{1, 1}}));
  // The label's template says "moves", yet a cost of one must read in the singular.
  EXPECT_EQ(CostText(), "1 move");
}

TEST_F(PathPreviewTest, WalkingHidesTheCostAndEachFootstepOnceItIsPassed) {
  finder->Tap({4, 1});
  runtime.Step(FRAME);
  finder->Tap({4, 1});  // the second tap sets off
  runtime.Step(FRAME);
  EXPECT_FALSE(preview->IsCostShown());
  ASSERT_TRUE(walker->IsWalking());
  const size_t atStart = ShownCells().size();
  EXPECT_GE(atStart, 3u);
  // At ten cells a second this covers about two of the four cells, so the walk is still under way
  // and the target's footstep is still there.
  Seconds(0.2f);
  EXPECT_LT(ShownCells().size(), atStart);
  EXPECT_EQ(ShownCells().back(), (platform::GridCell{4, 1}));
  Seconds(1);
  EXPECT_FALSE(walker->IsWalking());
  EXPECT_TRUE(ShownCells().empty());
}

TEST_F(PathPreviewTest, ALongerPathThanEverGrowsThePoolOnce) {
  // Assigning into the same grid object keeps the finder's and the walker's pointers to it valid.
  grid = platform::WalkGrid(60, 1);
  walker->PlaceOn({0, 0});
  // The fixture's limit of ten steps would refuse a path of fifty.
  finder->SetStepLimit(100);
  finder->Tap({50, 0});
  runtime.Step(FRAME);
  EXPECT_EQ(ShownCells().size(), 50u);
  EXPECT_EQ(CostText(), "50 moves");
}

}  // namespace
}  // namespace game::testing
