#include <gtest/gtest.h>

#include "engine/errors.h"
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
  EXPECT_NEAR(static_cast<double>(rocks) / DRAWS, 0.25, 0.03);
}

TEST_F(StyleManagerTest, WeightZeroIsListedButNeverDrawn) {
  first.obstaclePrefabs = {{&rock, 0, &rockInfo}, {&spike, 2, &spikeInfo}, {&log_, 0}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Draw(), &spike);
  EXPECT_EQ(manager.GetBlockers(),
            (std::vector<const BlockerInfo*>{&rockInfo, &spikeInfo, nullptr}));
}

TEST_F(StyleManagerTest, NoDrawableObstacleWarnsAndFails) {
  first.obstaclePrefabs = {{&rock, 0}, {&spike, -1}};
  LevelController::OnStyleChanged.Raise(Style::VOLCANO);
  EXPECT_THROW(Draw(), engine::ArgumentOutOfRangeError);
  EXPECT_TRUE(log.Contains("No obstacle found", engine::LogLevel::Warning));
}

TEST_F(StyleManagerTest, ADrawnEntryWithoutModelGivesTheFirstModel) {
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
  EXPECT_TRUE(manager.GetStyleData() == &first || manager.GetStyleData() == &second);
}

TEST_F(StyleManagerTest, AStyleWithoutDescriptionFails) {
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
  Seconds(0.6f);
  EXPECT_EQ(&controller->SpawnCube(plain), &first);
  EXPECT_EQ(first.GetFaceParents()[1]->GetEntity().ChildCount(), 2);  // spawn point and moss
}

TEST_F(CubeFaceControllerTest, AStyleWithoutFacesFailsCreation) {
  Build();
  runtime.Instantiate({"Faces", [](engine::Entity& e) {
                         e.AddComponent<CubeFaceController>().facesPerStyle = {{Style::JUNGLE, {}}};
                       }});
  EXPECT_TRUE(log.ContainsText("No face decorations for style 1"));
}

}  // namespace
}  // namespace game::testing
