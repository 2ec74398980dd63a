/*
 * Plays the shipped island level, mostly through injected taps, drags and scrolls. The fixture
 * opens a save store in a folder of its own and launches the game on it; helpers turn cells and
 * buttons into screen points and step frames until walks, popups and ads are over. The tests then
 * look at the grid, inventory, camera, clouds and save records. Restart() throws away the runtime
 * but keeps store and content, so the player's progress can only come back from the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/math/quaternion.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "platform/ads.h"
#include "platform/camera_brain.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "platform/sqlite_save_store.h"
#include "platform/virtual_camera.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_ui.h"
#include "progression/item_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "world/area.h"
#include "world/cloud.h"
#include "world/island_grid.h"
#include "world/path_preview.h"
#include "world/rotation_interactable.h"
#include "world/world_trigger.h"

namespace content {
namespace {

using platform::GridCell;

// Cells of the shipped island that the tests rely on; a change to the map's layout must be
// repeated here.
constexpr GridCell START{13, 8};
constexpr GridCell GROVE_ROCKS{6, 10};
constexpr GridCell GROVE_LOG{7, 10};
constexpr GridCell INSIDE_GROVE{6, 12};

// The island level from the shipped content on a save store in a temporary folder, played with
// taps through the input as a finger would. Restart() drops the runtime and builds a new one on the
// same store, as a relaunch of the game does.
class IslandSceneTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not share saves. It is emptied first because a
  // save left by an earlier run would make the player no longer new.
  IslandSceneTest()
      : folder(std::filesystem::temp_directory_path() /
               ("island_scene_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    content = GameContent::Load(GameContent::DefaultFolder());
    store = std::make_unique<platform::SqliteSaveStore>(folder);
    Launch();
  }
  ~IslandSceneTest() override {
    runtime.reset();  // before the content and the store it still reaches
    // Dropped before the folder is removed, since the store keeps its database in there and an
    // open file cannot be deleted on every platform.
    store.reset();
    std::filesystem::remove_all(folder);
  }

  // Brings the game to a state where a tap reaches the map. Store and content are set before the
  // scene loads, as the island needs both when it starts.
  void Launch() {
    runtime = std::make_unique<engine::Runtime>();
    game::SaveData::UseStore(*store);
    content->Publish();
    runtime->Scenes().SetBuildList(GameScenes(*content, {}));
    runtime->Scenes().LoadScene(ISLAND_SCENE_INDEX);
    // Gives up after 600 frames, ten seconds of game time. The name is checked first, so Grid() is
    // looked for only once the island level is active; the assertions below report a time-out.
    for (int i = 0; i < 600 && !(Scene() == "IslandLevel" && Grid()); ++i) Frames(1);
    ASSERT_EQ(Scene(), "IslandLevel");
    Frames(2);  // the load, then the first frame of the map
    ASSERT_NE(Grid(), nullptr);
    ASSERT_NE(Walker(), nullptr);
    // The player sits out the advert the island may show on arrival, then closes what is open.
    platform::Ads& ads = platform::Ads::Get();
    // Waits up to three seconds for an ad to appear, since none is certain, and then up to ten for
    // it to end.
    for (int i = 0; i < 60 * 3 && !ads.IsShowing(); ++i) Frames(1);
    for (int i = 0; i < 60 * 10 && ads.IsShowing(); ++i) Frames(1);
    ASSERT_FALSE(ads.IsShowing());
    CloseAnyPopup();
  }
  void Restart() {
    // Must come before Launch(): make_unique there builds the new runtime before the assignment
    // frees the old one, so without this line two would live at once.
    runtime.reset();
    Launch();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Step(1 / 60.f);
  }
  // Rounds down and adds a frame so that the time has passed: 1.5 seconds become 91 frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
  std::string Scene() { return runtime->Scenes().GetActiveScene().Name(); }

  game::IslandGrid* Grid() { return runtime->FindComponent<game::IslandGrid>(); }
  platform::GridWalker* Walker() { return runtime->FindComponent<platform::GridWalker>(); }
  game::UIManager& Popups() { return *game::UIManager::Instance(); }
  std::optional<GridCell> Cell() { return Walker()->CurrentCell(); }
  void WaitForWalk() {
    for (int i = 0; i < 60 * 10 && Walker()->IsWalking(); ++i) Frames(1);
    ASSERT_FALSE(Walker()->IsWalking());
  }

  // A popup the arrival may bring up is closed as a player would.
  void CloseAnyPopup() {
    // One popup may follow another, so up to ten are closed, with a second after each. One that
    // will not close ends in a failure, not in an endless loop.
    for (int i = 0; i < 10 && Popups().HasPopup(); ++i) {
      Popups().ClosePopup();
      Seconds(1);
    }
    ASSERT_FALSE(Popups().HasPopup());
  }
  // Unlike CloseAnyPopup() it closes nothing: the popup has to go by itself within five seconds.
  void WaitForNoPopup() {
    for (int i = 0; i < 60 * 5 && Popups().HasPopup(); ++i) Frames(1);
    ASSERT_FALSE(Popups().HasPopup());
  }

  static int Amount(game::Item* game::ItemManager::*role) {
    game::ItemManager& inventory = *game::ItemManager::Instance();
    return inventory.GetItem(*(inventory.*role))->GetAmount();
  }

  void TapAt(engine::Vec2 point) {
    engine::Input::Get().InjectPointerDown(point);
    Frames(1);
    engine::Input::Get().InjectPointerUp(point);
    Frames(1);
  }
  // Projects the cell's centre through the camera as it stands now, so the cell must be in view
  // for the tap to land on it.
  void TapCell(GridCell cell) {
    const engine::Vec3 pixel =
        engine::Camera::Main()->WorldToScreenPoint(Grid()->grid.CellCenter(cell));
    TapAt({pixel.x, pixel.y});
  }
  // Taps the middle of the button's rectangle, so the press goes through the input. A null button
  // is reported before it is used, which lets callers pass on MenuButton()'s result unchecked.
  void Press(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    TapAt(button->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  }
  engine::Button* MenuButton(const std::string& name) {
    for (engine::Button* button : runtime->FindComponents<engine::Button>()) {
      if (button->GetEntity().name == name) return button;
    }
    return nullptr;
  }

  game::Area* GroveArea() {
    for (game::Area* area : runtime->FindComponents<game::Area>(true)) {
      if (area->GetKey() == "grove") return area;
    }
    return nullptr;
  }
  // Gives null both for a cell without an occupant and for an occupant of another kind. A used
  // obstacle must still be found on its cell, which the tests after ClearGrove() rely on.
  game::RotationInteractable* Obstacle(GridCell cell) {
    const game::IslandGrid::Occupant* occupant = Grid()->OccupantAt(cell);
    return occupant ? dynamic_cast<game::RotationInteractable*>(occupant->interactable.Get())
                    : nullptr;
  }

  // Pays for an obstacle from the cell beside it: the tap asks, the confirm button pays.
  void PayObstacle(GridCell obstacle, GridCell beside) {
    Walker()->PlaceOn(beside);
    TapCell(obstacle);
    engine::Entity* shown = Popups().OpenPopupEntity();
    ASSERT_NE(shown, nullptr) << "no confirmation for the obstacle at " << obstacle.x << ","
                              << obstacle.y;
    auto* confirmation = shown->GetComponent<game::ConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    Press(confirmation->confirmButton.Get());
    WaitForNoPopup();
    Seconds(4);  // the close-up, the turn and the camera's way back
  }
  // Each obstacle costs two artifacts, so the count falls by 2 and then by 4 in all. Three are
  // added to what the player already has, to cover both.
  void ClearGrove() {
    game::ItemManager::Instance()->AddAmount(*game::ItemManager::Instance()->artifact, 3);
    const int artifacts = Amount(&game::ItemManager::artifact);
    PayObstacle(GROVE_ROCKS, {6, 9});
    EXPECT_EQ(Amount(&game::ItemManager::artifact), artifacts - 2);
    PayObstacle(GROVE_LOG, {7, 9});
    EXPECT_EQ(Amount(&game::ItemManager::artifact), artifacts - 4);
  }

  engine::Vec3 CameraPosition() { return engine::Camera::Main()->GetTransform().Position(); }
  std::string ActiveCamera() {
    platform::VirtualCamera* active =
        runtime->FindComponent<platform::CameraBrain>()->ActiveCamera();
    return active ? active->GetEntity().name : "";
  }
  // Moves in ten equal steps, one per frame: from x 640 to 840 the pointer goes 20 pixels at a
  // time, so the game sees a drag and not one jump.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    engine::Input& input = engine::Input::Get();
    input.InjectPointerDown(from);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10;
      input.InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frames(1);
    }
    input.InjectPointerUp(to);
    Frames(2);
  }
  int CloudsOver(const std::string& area) {
    int clouds = 0;
    for (game::Cloud* cloud : runtime->FindComponents<game::Cloud>()) {
      // Climbs from the cloud to the root and counts it when an entity on the way is the area's,
      // such as "Area_grove".
      for (engine::Entity* e = &cloud->GetEntity(); e; e = e->GetParent()) {
        if (e->name == "Area_" + area) ++clouds;
      }
    }
    return clouds;
  }

  std::filesystem::path folder;
  std::unique_ptr<GameContent> content;
  std::unique_ptr<platform::SqliteSaveStore> store;
  std::unique_ptr<engine::Runtime> runtime;
};

// The target (16, 8) lies three cells from the start, so the walk must cost three moves. The first
// tap plans at no cost and the second on the same cell sets off.
TEST_F(IslandSceneTest, ANewPlayerWalksThreeCellsForThreeMovesAndTheSaveKeepsWhereTheyStopped) {
  EXPECT_EQ(Cell(), START);
  EXPECT_FALSE(game::WorldSaveData::GetPlayerPosition().has_value());
  const int moves = Amount(&game::ItemManager::moves);
  const GridCell target{START.x + 3, START.y};
  ASSERT_TRUE(Grid()->grid.IsWalkable(target));

  TapCell(target);
  EXPECT_FALSE(Walker()->IsWalking()) << "the first tap only plans the walk";
  EXPECT_EQ(Amount(&game::ItemManager::moves), moves);
  TapCell(target);
  EXPECT_TRUE(Walker()->IsWalking());
  WaitForWalk();

  EXPECT_EQ(Cell(), target);
  EXPECT_EQ(Amount(&game::ItemManager::moves), moves - 3);
  const std::optional<game::TransformData> saved = game::WorldSaveData::GetPlayerPosition();
  ASSERT_TRUE(saved.has_value());
  // The record holds a world position, so it is turned back into a cell to compare.
  EXPECT_EQ(Grid()->grid.CellAt(saved->position), target);

  // Behind an open popup the map takes no taps.
  Popups().OpenDicePopup();
  ASSERT_TRUE(Popups().HasPopup());
  // Two taps, as a single one would only plan a walk and prove nothing about moving.
  TapCell(START);
  TapCell(START);
  Seconds(2);
  EXPECT_EQ(Cell(), target);
  EXPECT_EQ(Amount(&game::ItemManager::moves), moves - 3);
}

TEST_F(IslandSceneTest, PayingBothGateObstaclesOfTheGroveUnlocksItsCellsAndSavesIt) {
  game::Area* grove = GroveArea();
  ASSERT_NE(grove, nullptr);
  EXPECT_EQ(grove->GetState(), game::AreaState::LOCKED);
  // A locked area's land cannot be walked on; this is what paying has to change.
  EXPECT_FALSE(Grid()->grid.IsWalkable(INSIDE_GROVE));
  ASSERT_NE(Obstacle(GROVE_ROCKS), nullptr);
  ASSERT_NE(Obstacle(GROVE_LOG), nullptr);

  ClearGrove();

  for (GridCell cell : {GROVE_ROCKS, GROVE_LOG}) {
    const std::string key = Obstacle(cell)->GetKey();
    const std::optional<game::InteractableData> record =
        game::WorldSaveData::GetInteractableData(key);
    ASSERT_TRUE(record.has_value()) << key;
    EXPECT_EQ(record->state, game::InteractableState::USED) << key;
    EXPECT_TRUE(Grid()->grid.IsWalkable(cell)) << key << " is out of the way";
  }
  EXPECT_EQ(grove->GetState(), game::AreaState::UNLOCKED);
  const std::optional<game::AreaData> saved = game::WorldSaveData::GetArea("grove");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->state, game::AreaState::UNLOCKED);
  EXPECT_TRUE(Grid()->grid.IsWalkable(INSIDE_GROVE));
}

TEST_F(IslandSceneTest, ARestartRestoresTheClearedGroveAndWhereTheCharacterStopped) {
  ClearGrove();
  // Through the cleared gate into the grove: two taps on the same cell set off.
  Walker()->PlaceOn({6, 9});
  TapCell(INSIDE_GROVE);
  TapCell(INSIDE_GROVE);
  WaitForWalk();
  ASSERT_EQ(Cell(), INSIDE_GROVE);

  Restart();

  game::Area* grove = GroveArea();
  ASSERT_NE(grove, nullptr);
  EXPECT_EQ(grove->GetState(), game::AreaState::UNLOCKED);
  EXPECT_TRUE(Grid()->grid.IsWalkable(INSIDE_GROVE));
  EXPECT_EQ(Cell(), INSIDE_GROVE);
  Seconds(0.6f);
  for (GridCell cell : {GROVE_ROCKS, GROVE_LOG}) {
    game::RotationInteractable* obstacle = Obstacle(cell);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->GetState(), game::InteractableState::USED) << obstacle->GetKey();
    ASSERT_NE(obstacle->target.Get(), nullptr);
    // Compares the angle between the two rotations, not their Euler numbers, since one rotation
    // can be written in several ways.
    EXPECT_LT(engine::Quat::Angle(obstacle->target->GetTransform().LocalRotation(),
                                  engine::Quat::Euler(obstacle->rotation)),
              0.1f)
        << obstacle->GetKey() << " shows its turned look at once";
    EXPECT_FALSE(obstacle->target->ActiveSelf()) << obstacle->GetKey() << " is removed";
    EXPECT_TRUE(Grid()->grid.IsWalkable(cell)) << obstacle->GetKey();
  }
}

// The free roll must be gone while the die is still rolling, whereas the moves are read after it
// has stopped.
TEST_F(IslandSceneTest, TheDiceButtonOpensThePopupWhoseRollSpendsAFreeRollForOneToSixMoves) {
  const int moves = Amount(&game::ItemManager::moves);
  const int freeRolls = Amount(&game::ItemManager::freeRolls);
  ASSERT_GT(freeRolls, 0);
  Press(MenuButton("Dice"));
  engine::Entity* shown = Popups().OpenPopupEntity();
  ASSERT_NE(shown, nullptr);
  auto* dice = shown->GetComponent<game::DiceUI>();
  ASSERT_NE(dice, nullptr);

  Press(dice->confirmButton.Get());
  ASSERT_NE(dice->diceRoll.Get(), nullptr);
  EXPECT_TRUE(dice->diceRoll->IsRolling());
  EXPECT_EQ(Amount(&game::ItemManager::freeRolls), freeRolls - 1);
  // This makes 43 frames, a little more than the half second the five faces take.
  Seconds(0.7f);  // five faces a tenth of a second apart

  ASSERT_FALSE(dice->diceRoll->IsRolling());
  const int gained = Amount(&game::ItemManager::moves) - moves;
  EXPECT_GE(gained, 1);
  EXPECT_LE(gained, 6);
  EXPECT_EQ(gained, dice->diceRoll->current) << "the face shown last is the roll";
}

TEST_F(IslandSceneTest, TheCameraGlidesInToTheCharacterAndIsDraggedAndZoomedWithinItsLimits) {
  const IslandContent::Camera& limits = content->Island().camera;
  // Gives the opening glide time to end, so the position read below is that of the playing view at
  // rest.
  Seconds(1.5f);
  EXPECT_EQ(ActiveCamera(), "Playing");
  const engine::Vec3 framed = CameraPosition();
  EXPECT_NEAR(framed.x, limits.playing.position.x, 0.01f) << "the start cell is framed as designed";
  EXPECT_NEAR(framed.z, limits.playing.position.z, 0.01f);

  // Dragging right pans the view left, and a drag is no tap: nothing is planned.
  Drag({640, 360}, {840, 360});
  // The pointer goes 200 pixels to the right, so the camera moves 200 times dragSpeed towards
  // smaller x.
  EXPECT_NEAR(CameraPosition().x, framed.x - 200 * limits.dragSpeed, 0.05f);
  EXPECT_TRUE(runtime->FindComponent<platform::GridPathFinder>()->LastPath().empty());
  // However far it goes, it stays over the island.
  Drag({100, 360}, {1200, 360});
  // The second drag starts where the first left the camera; together they ask for 2200 pixels, and
  // x must still not fall below limitsMin.x.
  Drag({100, 360}, {1200, 360});
  EXPECT_GE(CameraPosition().x, limits.limitsMin.x - 0.01f);
  Drag({640, 100}, {640, 700});
  EXPECT_GE(CameraPosition().z, limits.limitsMin.z - 0.01f);

  const float height = CameraPosition().y;
  engine::Input::Get().InjectScroll(2);
  Frames(2);
  EXPECT_LT(CameraPosition().y, height) << "the wheel pushed away zooms in";
  // Twenty more pushes of the wheel ask for far more zoom, and the height must still stop at
  // limitsMin.y.
  for (int i = 0; i < 20; ++i) {
    engine::Input::Get().InjectScroll(5);
    Frames(1);
  }
  EXPECT_GE(CameraPosition().y, limits.limitsMin.y - 0.01f);
}

TEST_F(IslandSceneTest, TheZoomButtonShowsTheWholeIslandAndBringsThePlayingViewBack) {
  Seconds(1.5f);
  engine::Button* zoom = MenuButton("Zoom");
  ASSERT_NE(zoom, nullptr);
  const engine::Image* picture = zoom->GetComponent<engine::Image>();
  // The picture names what the next press does: zoom_out in the playing view, zoom_in while the
  // whole island is shown.
  EXPECT_EQ(picture->sprite, "zoom_out");
  Press(zoom);
  Seconds(1.5f);
  EXPECT_EQ(ActiveCamera(), "ZoomedOut");
  EXPECT_EQ(picture->sprite, "zoom_in");
  EXPECT_NEAR(CameraPosition().y, content->Island().camera.zoomedOut.position.y, 0.01f);
  Press(zoom);
  Seconds(1.5f);
  EXPECT_EQ(ActiveCamera(), "Playing");
  EXPECT_EQ(picture->sprite, "zoom_out");
}

TEST_F(IslandSceneTest, TheGrovesFogDriftsAwayWhenItsGateIsPaidForAndStaysAwayAfterARestart) {
  const int groveClouds = CloudsOver("grove");
  EXPECT_GT(groveClouds, 10);
  EXPECT_EQ(CloudsOver("landing"), 0) << "the landing starts open";
  // Taken as a comparison: paying for the grove must leave the clouds over the ruins alone, before
  // and after the restart.
  const int ruinsClouds = CloudsOver("ruins");
  ClearGrove();
  // The fog's delay and a cloud's DURATION both have to pass before none is left.
  Seconds(content->Island().fog.delay + game::Cloud::DURATION);
  EXPECT_EQ(CloudsOver("grove"), 0);
  EXPECT_EQ(CloudsOver("ruins"), ruinsClouds);

  Restart();
  Frames(2);
  EXPECT_EQ(CloudsOver("grove"), 0);
  EXPECT_EQ(CloudsOver("ruins"), ruinsClouds);
}

// Three cells to walk give three footsteps and the text "3 moves". The second tap must hide the
// cost at once, while the footsteps need to be gone only when the walk is over.
TEST_F(IslandSceneTest, APlannedWalkShowsItsFootstepsAndCostUntilItIsConfirmed) {
  auto* preview = runtime->FindComponent<game::PathPreview>();
  ASSERT_NE(preview, nullptr);
  const GridCell target{START.x + 3, START.y};
  TapCell(target);
  EXPECT_EQ(preview->ShownFootsteps(), 3);
  EXPECT_TRUE(preview->IsCostShown());
  EXPECT_EQ(preview->costText->text, "3 moves");
  TapCell(target);
  EXPECT_FALSE(preview->IsCostShown());
  WaitForWalk();
  EXPECT_EQ(preview->ShownFootsteps(), 0);
}

}  // namespace
}  // namespace content
