/*
 * Checks how a style's scenery, obstacles and cube decorations are chosen and placed. Raising
 * OnStyleChanged makes the manager select a description and place its scenery, after which
 * weighted obstacle draws work; the fixture only fills the manager's lists, so a test changes them
 * before raising. The face controller tests build a whole track instead, because decorations go
 * onto cubes as they are laid.
 */
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "support/logged_errors.h"
#include "track/blocker.h"
#include "track/blocker_info.h"
#include "track/cube_face_controller.h"
#include "track_scene.h"

namespace game::testing {
namespace {

// A style manager with two descriptions of one style; the level driver's announcement is raised
// by hand.
class StyleManagerTest : public ::testing::Test {
 protected:
  StyleManagerTest() {
    first.style = second.style = Style::VOLCANO;
    first.spawnPrefab = second.spawnPrefab = &scenery;
    // other stands ahead of the two volcano descriptions, so simply taking the first entry would
    // give the wrong one.
    manager.styleDataList = {&other, &first, &second};
  }

  const engine::EntityTemplate* Draw() const { return manager.GetRandomObstacle(); }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::EntityTemplate scenery{"Scenery", nullptr};
  engine::EntityTemplate rock{"Rock", nullptr}, log_{"Log", nullptr}, spike{"Spike", nullptr};
  BlockerInfo rockInfo, spikeInfo;
  StyleData other, first, second;
  StyleManager& manager = runtime.CreateEntity("Styles").AddComponent<StyleManager>();
};

TEST_F(StyleManagerTest, NothingIsHandedOutBeforeAStyleArrives) {
  first.obstaclePrefabs = {{&rock, 1}};
  EXPECT_EQ(Draw(), nullptr);
}

TEST_F(StyleManagerTest, WeightsOneAndThreeGiveTheFirstAQuarter) {
  first.obstaclePrefabs = {{&rock, 1}, {&spike, 3}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  int rocks = 0;
  constexpr int DRAWS = 2000;
  for (int i = 0; i < DRAWS; ++i) rocks += Draw() == &rock;
  // Weights 1 and 3 give the rock 1 / (1 + 3) = 0.25. Over 2000 draws the share's standard
  // deviation is about 0.01, so the tolerance of 0.03 is roughly three of them.
  EXPECT_NEAR(static_cast<double>(rocks) / DRAWS, 0.25, 0.03);
}

TEST_F(StyleManagerTest, WeightZeroIsListedButNeverDrawn) {
  first.obstaclePrefabs = {{&rock, 0, &rockInfo}, {&spike, 2, &spikeInfo}, {&log_, 0}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Draw(), &spike);
  // The blocker list keeps the order of the obstacle list and covers undrawable entries too; an
  // entry without info leaves a null, so callers must expect one.
  EXPECT_EQ(manager.GetBlockers(),
            (std::vector<const BlockerInfo*>{&rockInfo, &spikeInfo, nullptr}));
}

TEST_F(StyleManagerTest, NoDrawableObstacleWarnsAndFails) {
  // A negative weight counts as undrawable just like zero, which leaves nothing to pick from: the
  // draw logs a warning and throws.
  first.obstaclePrefabs = {{&rock, 0}, {&spike, -1}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  EXPECT_THROW(Draw(), engine::ArgumentOutOfRangeError);
  EXPECT_TRUE(log.Contains("No obstacle found", engine::LogLevel::Warning));
}

TEST_F(StyleManagerTest, ADrawnEntryWithoutModelGivesTheFirstModel) {
  // The entry without a model holds 100 of 101 weight shares, so nearly every draw lands on it and
  // falls back to the rock with a warning. About 19.8 warnings are expected in 20 draws; the check
  // asks for more than 10 because a few draws may hit the rock directly.
  first.obstaclePrefabs = {{&rock, 1}, {nullptr, 100}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  int warned = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Draw(), &rock);
    warned = log.Count("No obstacle found");
  }
  EXPECT_GT(warned, 10);
}

TEST_F(StyleManagerTest, SceneryIsPlacedOnceAndObstaclesComeFromTheFirstDescription) {
  first.obstaclePrefabs = {{&rock, 1}};
  second.obstaclePrefabs = {{&spike, 1}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  EXPECT_EQ(runtime.FindComponents<StyleManager>().size(), 1u);
  int sceneries = 0;
  const engine::Scene& scene = runtime.Scenes().GetActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) sceneries += scene.GetRoot(i).name == "Scenery";
  EXPECT_EQ(sceneries, 1);
  EXPECT_EQ(manager.GetByStyle(Style::VOLCANO), &first);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Draw(), &rock);
  // The active description may be either of the two, yet obstacles are drawn from the first one,
  // the one GetByStyle gives.
  EXPECT_TRUE(manager.GetStyleData() == &first || manager.GetStyleData() == &second);
}

// Trunks beside the track passed the camera large enough to cover the overlay's goal rows and
// buttons: standing scenery is kept out of the band the camera sweeps close past.
TEST_F(StyleManagerTest, StandingSceneryIsMovedOutOfTheCamerasNearBand) {
  struct Piece {
    const char* name;
    engine::Vec3 position, rotation, scale;
    float placedX;
  };
  const float band = manager.clearBand;
  ASSERT_GT(band, 0);
  // The expected x puts a standing piece's near edge on the band: the trunk is 3 wide, so its
  // centre goes to band + 1.5 on its own side. The log is turned 90 degrees about Z, which lays
  // its length of 6 along x, so half of that, 3, is added. The hill already stands clear, and the
  // ground sheet stays centred.
  const std::vector<Piece> pieces{
      {"Trunk", {-9, 3, 155}, {}, {3, 8, 3}, -(band + 1.5f)},
      {"Tree", {14, 1.5f, 50}, {}, {3, 5, 3}, band + 1.5f},
      {"LyingLog", {4, 0.5f, 20}, {0, 0, 90}, {1, 6, 1}, band + 3},
      {"FarHill", {-(band + 10), 2, 80}, {}, {4, 4, 4}, -(band + 10)},
      {"Ground", {0, -1.05f, 400}, {90, 0, 0}, {400, 1200, 1}, 0},
  };
  engine::EntityTemplate laid{"Scenery", [&pieces](engine::Entity& root) {
                                for (const Piece& piece : pieces) {
                                  engine::Transform& at =
                                      root.CreateChild(piece.name).GetTransform();
                                  at.SetLocalPosition(piece.position);
                                  at.SetLocalEulerAngles(piece.rotation);
                                  at.SetLocalScale(piece.scale);
                                }
                              }};
  // Either description may become the active one, so both need the same scenery.
  first.spawnPrefab = second.spawnPrefab = &laid;
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  const engine::Scene& scene = runtime.Scenes().GetActiveScene();
  const engine::Entity* placed = nullptr;
  for (int i = 0; i < scene.RootCount(); ++i) {
    if (scene.GetRoot(i).name == "Scenery") placed = &scene.GetRoot(i);
  }
  ASSERT_NE(placed, nullptr);
  for (const Piece& piece : pieces) {
    const engine::Vec3 at = placed->FindChild(piece.name)->GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, piece.placedX, 1e-3) << piece.name;
    EXPECT_FLOAT_EQ(at.y, piece.position.y) << piece.name;
    EXPECT_FLOAT_EQ(at.z, piece.position.z) << piece.name;
  }
}

TEST_F(StyleManagerTest, AStyleWithoutDescriptionFails) {
  testing_support::ExpectErrors expectErrors;  // the failed creation
  // No listed description is for grass. The failure reaches the log instead of the caller of
  // Raise.
  LevelController::OnStyleChanged.Raise(Style::GRASS);
  EXPECT_TRUE(log.ContainsText("Cannot pick an element of an empty list"));
  EXPECT_EQ(manager.GetByStyle(Style::GRASS), nullptr);
}

TEST(BlockerTest, IconComesFromItsInfo) {
  engine::Runtime runtime;
  Blocker& blocker = runtime.CreateEntity("Model").AddComponent<Blocker>();
  EXPECT_EQ(blocker.GetIcon(), "");
  BlockerInfo info;
  info.icon = "rock_icon";
  blocker.info = &info;
  EXPECT_EQ(blocker.GetIcon(), "rock_icon");
}

// Face decorations are given to new cubes only, from the level's style.
class CubeFaceControllerTest : public TrackScene {};

TEST_F(CubeFaceControllerTest, NewCubesGetOneDecorationPerFace) {
  const engine::EntityTemplate moss{"Moss", nullptr}, vine{"Vine", nullptr};
  Build();
  engine::Entity& holder =
      runtime.Instantiate({"Faces", [&](engine::Entity& e) {
                             e.AddComponent<CubeFaceController>().facesPerStyle = {
                                 {Style::JUNGLE, {&vine}}, {Style::TEMPLE, {&moss}}};
                           }});
  ASSERT_EQ(holder.GetComponent<CubeFaceController>()->GetCurrentStyleFaces().size(), 1u);
  // The cubes are laid in this frame, after the face controller exists, so each gets its
  // decoration; the level's style is TEMPLE, hence moss and not vine.
  Frame();
  for (const engine::Ref<Cube>& cube : laid) {
    for (const engine::Ref<CubeFace>& face : cube->GetFaceParents()) {
      ASSERT_NE(face->GetEntity().FindChild("Moss"), nullptr);
    }
  }
  // A reused cube keeps what it has.
  controller->minimumActiveCubes = -100;
  Cube& first = *laid.front();
  PassNextCube();
  // Longer than the half second a left cube waits before it is pooled, so the spawn below can
  // reuse it.
  Seconds(0.6f);
  EXPECT_EQ(&controller->SpawnCube(plain), &first);
  EXPECT_EQ(first.GetFaceParents()[1]->GetEntity().ChildCount(), 2);  // spawn point and moss
}

TEST_F(CubeFaceControllerTest, AStyleWithoutFacesFailsCreation) {
  testing_support::ExpectErrors expectErrors;  // the failed creation
  Build();
  runtime.Instantiate({"Faces", [](engine::Entity& e) {
                         e.AddComponent<CubeFaceController>().facesPerStyle = {{Style::JUNGLE, {}}};
                       }});
  EXPECT_TRUE(log.ContainsText("No face decorations for style 1"));
}

}  // namespace
}  // namespace game::testing
