/*
 * Tests the fog over an area: a live unlock makes its clouds wait, drift away from the camera,
 * fade and be destroyed, while a fog restored as cleared loses them without any animation. The
 * fixture builds a world with a camera, two areas and a cloud at each listed position, and copies
 * what each cloud reports on completion. Tests adjust the fixture's settings, visit the map,
 * unlock or restore an area and step time.
 */
#include "world/fog_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/world_save_data.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "world/cloud.h"
#include "world/world_controller.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

// The world controller, the main camera, and the area "north" with a gate and a fog over it whose
// clouds stand where cloudsAt says; the area "south" is empty.
class FogTest : public WorldTest {
 protected:
  static constexpr float DELAY = 1;
  // The wait, the whole drift and two frames of margin.
  static constexpr float DRIFT_DONE = DELAY + Cloud::DURATION + 2 * FRAME;

  // Holds copies taken during the event, because the cloud itself is destroyed afterwards. An
  // alpha of -1 means that nothing was reported.
  struct Completion {
    int count = 0;
    engine::Vec3 at;
    float alpha = -1;
  };

  FogTest() {
    // Reads withCamera, cameraAt and cloudsAt when the map is built, so tests must change them
    // before Visit.
    buildMap = [this](engine::Scene& scene) {
      scene.CreateEntity("World").AddComponent<WorldController>();
      if (withCamera) {
        engine::Entity& camera = scene.CreateEntity("Camera");
        camera.tag = "MainCamera";
        camera.GetTransform().SetPosition(cameraAt);
        camera.AddComponent<engine::Camera>();
      }
      north = BuildArea(scene, "north", {{"gate", InteractableType::OBSTACLE}});
      south = BuildArea(scene, "south", {}).area;
      engine::Entity& entity = north.area->GetEntity().CreateChild("Fog");
      rock = &entity.CreateChild("Rock").AddComponent<engine::MeshRenderer>();
      clouds.clear();
      // Sized before any cloud is added: each cloud's listener keeps a reference to its element,
      // and growing the vector later could move the elements away.
      completions.assign(cloudsAt.size(), {});
      for (size_t i = 0; i < cloudsAt.size(); ++i) AddCloud(entity, cloudsAt[i], completions[i]);
      // Added after the clouds so that they already exist when it collects its children.
      fog = &entity.AddComponent<FogController>();
      fog->key = "fog";
      fog->area = north.area;
      fog->OnInteract.AddContentListener(nullptr, [this] { ++interactions; });
      fog->OnExecute.AddContentListener(nullptr, [this] { ++executes; });
    };
  }

  void AddCloud(engine::Entity& parent, engine::Vec3 at, Completion& done) {
    engine::Entity& entity = parent.CreateChild("Cloud");
    entity.GetTransform().SetPosition(at);
    entity.AddComponent<engine::MeshRenderer>();
    Cloud& cloud = entity.AddComponent<Cloud>();
    cloud.OnComplete.Subscribe(nullptr, [&done](Cloud& finished) {
      ++done.count;
      done.at = finished.GetTransform().Position();
      done.alpha = finished.mesh->material->color.a;
    });
    // Kept as a Ref, which reads as null once the cloud is destroyed; AllGone depends on that.
    clouds.emplace_back(&cloud);
  }

  Area& North() { return *north.area; }
  // Valid while the cloud still exists, so Alpha and Position must not be used after the fade has
  // destroyed it.
  Cloud& CloudAt(size_t i) { return *clouds.at(i); }
  float Alpha(size_t i) { return CloudAt(i).mesh->material->color.a; }
  engine::Vec3 Position(size_t i) { return CloudAt(i).GetTransform().Position(); }
  // Also true when there are no clouds at all.
  bool AllGone() {
    for (const engine::Ref<Cloud>& cloud : clouds) {
      if (cloud) return false;
    }
    return true;
  }

  bool withCamera = true;
  engine::Vec3 cameraAt{0, 8, 0};
  std::vector<engine::Vec3> cloudsAt{{4, 0, 0}, {-2, 1, 3}};
  std::vector<Completion> completions;
  std::vector<engine::Ref<Cloud>> clouds;
  Built north;
  Area* south = nullptr;
  engine::MeshRenderer* rock = nullptr;
  FogController* fog = nullptr;
  int interactions = 0;
  int executes = 0;
};

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_TRUE(engine::Vec3::Approximately(actual, expected, 1e-3f))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(FogTest, CreationCollectsTheActiveCloudsAndTheFogIsNoObstacleOfItsArea) {
  cloudsAt.push_back({0, 0, 9});
  // The old builder is copied into the new one, because assigning buildMap replaces it.
  buildMap = [this, build = buildMap](engine::Scene& scene) {
    build(scene);
    clouds.back()->GetEntity().SetActive(false);
  };
  Visit();
  ASSERT_EQ(fog->clouds.size(), 2u);
  EXPECT_EQ(fog->clouds[0].Get(), clouds[0].Get());
  EXPECT_EQ(fog->clouds[1].Get(), clouds[1].Get());
  EXPECT_EQ(CloudAt(0).mesh.Get(), CloudAt(0).GetComponent<engine::MeshRenderer>());
  // Only the gate stands between the area and its unlock.
  EXPECT_EQ(North().tasks, 1);
  north.probes[0]->SetState(InteractableState::USED);
  EXPECT_TRUE(North().IsCompleted());
}

// The camera's height plays no part, so a camera at the origin's column and no camera at all
// (the clouds part from the fog, which lies at the origin) drift alike.
class FogDriftTest : public FogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FogDriftTest, ALiveUnlockDriftsEachCloudAwayFromTheCameraAcrossTheGround) {
  withCamera = GetParam();
  struct Case {
    engine::Vec3 from, to;
  };
  // The drift is 2.5 times the cloud's offset from the camera on the ground. From (4, 0) that adds
  // (10, 0) and gives 14; from (-2, 3) it adds (-5, 7.5) and gives (-7, 10.5). A cloud in the
  // camera's column has no offset and stays put.
  const std::vector<Case> cases{
      {{4, 0, 0}, {14, 0, 0}},       // east of the camera: ten further east
      {{0, 3, 0}, {0, 3, 0}},        // straight below it: only fades
      {{0, 11, 0}, {0, 11, 0}},      // straight above it
      {{-2, 1, 3}, {-7, 1, 10.5f}},  // the height is kept
  };
  cloudsAt.clear();
  for (const Case& c : cases) cloudsAt.push_back(c.from);
  Visit();
  North().Unlock();
  Seconds(DRIFT_DONE);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // The end position comes from the completion record, since the cloud is gone by now.
    EXPECT_EQ(completions[i].count, 1);
    ExpectNear(completions[i].at, cases[i].to);
  }
}

INSTANTIATE_TEST_SUITE_P(CameraOrNone, FogDriftTest, ::testing::Bool());

TEST_F(FogTest, TheCloudsWaitThenFadeOutAndAreDestroyedWithOneAnnouncementEach) {
  Visit();
  North().Unlock();
  EXPECT_EQ(interactions, 1);
  // Stops one frame before the delay ends, when nothing may have moved or faded.
  Seconds(DELAY - FRAME);
  EXPECT_EQ(Alpha(0), 1);
  ExpectNear(Position(0), {4, 0, 0});

  Seconds(Cloud::DURATION / 2);
  EXPECT_GT(Alpha(0), 0);
  EXPECT_LT(Alpha(0), 1);
  EXPECT_GT(Position(0).x, 4);
  EXPECT_LT(Position(0).x, 14);

  // Together with the two waits above this comes to DRIFT_DONE.
  Seconds(Cloud::DURATION / 2 + 3 * FRAME);
  EXPECT_TRUE(AllGone());
  for (const Completion& done : completions) {
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(done.alpha, 0);
  }
  // More time must not bring a second announcement from a destroyed cloud.
  Seconds(2);
  EXPECT_EQ(completions[0].count, 1);
  // A live unlock raises OnInteract but not OnExecute.
  EXPECT_EQ(executes, 0);
}

TEST_F(FogTest, AFadeNeverReachesAnotherRenderersMaterial) {
  Visit();
  rock->material->color.a = 0.8f;
  // Both renderers now share one material, so the fade has to work on a copy of its own. The rock
  // keeps its 0.8, and the cloud keeps the shared red.
  CloudAt(0).mesh->material = rock->material;
  North().Unlock();
  Seconds(DELAY + Cloud::DURATION / 2);
  EXPECT_LT(Alpha(0), 0.8f);
  EXPECT_GT(Alpha(0), 0);
  EXPECT_EQ(rock->material->color.a, 0.8f);
  EXPECT_EQ(CloudAt(0).mesh->material->color.r, rock->material->color.r);
}

TEST_F(FogTest, TheDelayIsGameTime) {
  runtime.time.timeScale = 0.5f;
  Visit();
  North().Unlock();
  // At half speed the delay of 1 takes 2 seconds of frames. This stops two frames short, and the
  // four frames below end two past it.
  Seconds(2 * DELAY - 2 * FRAME);
  ExpectNear(Position(0), {4, 0, 0});
  Seconds(4 * FRAME);
  EXPECT_GT(Position(0).x, 4);
}

TEST_F(FogTest, WithoutEventsACloudStaysFadedWhereItDrifted) {
  Visit();
  // Called directly, so the fog's delay plays no part. With false the cloud neither announces its
  // end nor is destroyed, which lets its final state be read.
  CloudAt(0).Activate({0, 8, 0}, false);
  Seconds(Cloud::DURATION + FRAME);
  ASSERT_NE(clouds[0].Get(), nullptr);
  ExpectNear(Position(0), {14, 0, 0});
  EXPECT_EQ(Alpha(0), 0);
  EXPECT_EQ(completions[0].count, 0);
}

class FogOtherAreaTest : public FogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FogOtherAreaTest, UnlockingAnotherAreaLeavesTheFogAlone) {
  Visit();
  if (GetParam()) {
    south->Apply({"south", AreaState::UNLOCKED, {}});
  } else {
    south->Unlock();
  }
  // Waits as long as a full drift would take, so a wrongly started one would show.
  Seconds(DRIFT_DONE);
  ASSERT_NE(clouds[0].Get(), nullptr);
  ASSERT_NE(clouds[1].Get(), nullptr);
  ExpectNear(Position(0), {4, 0, 0});
  EXPECT_EQ(Alpha(0), 1);
  EXPECT_EQ(interactions, 0);
}

INSTANTIATE_TEST_SUITE_P(InstantOrLive, FogOtherAreaTest, ::testing::Bool());

// The ways in which a fog can be found already cleared at load: by its area's record, by its own
// record as used or available, or by an area set unlocked in the map.
enum class Restore { AREA_RECORD, FOG_USED, FOG_AVAILABLE, DESIGNER_UNLOCKED };

class FogRestoreTest : public FogTest, public ::testing::WithParamInterface<Restore> {};

// Hidden in the load's own frame, so no frame is ever drawn with them.
TEST_P(FogRestoreTest, AFogRestoredClearedHasNoCloudsFromTheFirstFrame) {
  switch (GetParam()) {
    case Restore::AREA_RECORD:
      // Records are written before Visit because loading the map is what reads them.
      WorldSaveData::SaveArea("north", {"north", AreaState::UNLOCKED, {}});
      break;
    case Restore::FOG_USED:
      WorldSaveData::SetInteractableData("north_fog", {InteractableState::USED, 0});
      break;
    case Restore::FOG_AVAILABLE:
      WorldSaveData::SetInteractableData("north_fog", {InteractableState::AVAILABLE, 0});
      break;
    case Restore::DESIGNER_UNLOCKED:
      buildMap = [this, build = buildMap](engine::Scene& scene) {
        build(scene);
        north.area->state = AreaState::UNLOCKED;
      };
      break;
  }
  Visit();
  for (const engine::Ref<Cloud>& cloud : clouds) {
    // By this point a cloud may be destroyed already or just hidden; both keep it off the first
    // frame.
    if (cloud) {
      EXPECT_FALSE(cloud->GetEntity().ActiveInHierarchy());
    }
  }
  runtime.Step(FRAME);
  EXPECT_TRUE(AllGone());
  EXPECT_EQ(interactions, 0);
  EXPECT_EQ(executes, 0);
  // The clouds were removed without drifting, so none announced its completion.
  EXPECT_EQ(completions[0].count, 0);
}

INSTANTIATE_TEST_SUITE_P(Restores, FogRestoreTest,
                         ::testing::Values(Restore::AREA_RECORD, Restore::FOG_USED,
                                           Restore::FOG_AVAILABLE, Restore::DESIGNER_UNLOCKED));

TEST_F(FogTest, AFogWithoutARecordLoadsQuietlyAndAnUnusedRecordKeepsIt) {
  Visit();
  // A missing record is logged for an ordinary interactable such as the gate, but not for the fog.
  EXPECT_FALSE(log.ContainsText("north_fog"));
  EXPECT_TRUE(log.ContainsText("No interactable data found for north_gate"));

  WorldSaveData::SetInteractableData("north_fog", {InteractableState::NOT_USED, 0});
  Visit();
  EXPECT_FALSE(AllGone());
}

TEST_F(FogTest, ASecondLiveUnlockAfterTheCloudsAreGoneMovesNothing) {
  Visit();
  north.probes[0]->SetState(InteractableState::USED);
  North().UpdateArea();
  Seconds(DRIFT_DONE);
  ASSERT_TRUE(AllGone());

  // UpdateArea announces an unlock on each call once the area is completed, so the fog reacts
  // again, now with references to destroyed clouds that it has to pass over.
  North().UpdateArea();
  Seconds(DRIFT_DONE);
  EXPECT_EQ(interactions, 2);
  EXPECT_EQ(completions[0].count, 1);
  EXPECT_EQ(completions[1].count, 1);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error);
}

TEST_F(FogTest, CloudsAddedAfterTheFogWasCreatedAreStillCleared) {
  // The map's own fog is left without clouds, so the one added below is the late fog's.
  cloudsAt.clear();
  Visit();
  engine::Entity& entity = North().GetEntity().CreateChild("LateFog");
  FogController& late = entity.AddComponent<FogController>();
  // Done before AddCloud, which keeps a reference to the element.
  completions.resize(1);
  AddCloud(entity, {4, 0, 0}, completions[0]);
  North().Unlock();
  Seconds(DRIFT_DONE);
  EXPECT_EQ(completions[0].count, 1);
  EXPECT_TRUE(AllGone());
  // The cloud came after the component was created, so the fog must have collected again at the
  // unlock.
  EXPECT_EQ(late.clouds.size(), 1u);
}

}  // namespace
}  // namespace game::testing
