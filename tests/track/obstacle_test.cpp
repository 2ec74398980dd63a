/*
 * Follows an obstacle on a track cube from being laid to being shattered and laid again.
 * Announcing a style offers models with their chances; an obstacle laid afterwards draws one and
 * shows it instead of its placeholder. The runner is then sent past, and its touch costs shield or
 * health, hides the model and leaves particles behind. AnnounceStyle has to come before
 * LayObstacleCube wherever a test expects a model. The fixture owns the style data and the model
 * templates and records the announced touches.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/mesh_renderer.h"
#include "engine/physics_body.h"
#include "pickups/run_rig.h"
#include "track/blocker.h"
#include "track/blocker_info.h"
#include "track/level_controller.h"
#include "track/obstacle.h"
#include "track/obstacle_trigger.h"
#include "track/style_data.h"
#include "track/style_manager.h"

namespace game::testing {
namespace {

constexpr float CUBE_Z = 10;
const engine::Vec3 MODEL_POSITION{0, 0.5f, 0};
const engine::Vec3 MODEL_PARENT_POSITION{0, 0.2f, 0};

// Models come as the content builds them: inactive roots with a Blocker, posed in the template.
engine::EntityTemplate Model(std::string name, const BlockerInfo& info) {
  // info is captured by reference and its address is taken each time the template is built, so it
  // has to outlive both the template and the models made from it.
  return {std::move(name), [&info](engine::Entity& root) {
            root.GetTransform().SetLocalPosition(MODEL_POSITION);
            root.GetTransform().SetLocalEulerAngles({0, 45, 0});
            root.AddComponent<Blocker>().info = &info;
            root.AddComponent<engine::MeshRenderer>();
            root.SetActive(false);
          }};
}

class ObstacleTest : public ::testing::Test, public RunRig {
 protected:
  ObstacleTest() {
    style.style = Style::TEMPLE;
    // The manager receives a pointer to the fixture's style, so the prefabs AnnounceStyle fills in
    // later belong to the same object.
    runtime.CreateEntity("Styles").AddComponent<StyleManager>().styleDataList = {&style};
    health->SetHealth(3, 0);
    // Records each announced touch in order, and the time of the latest, from which the life of
    // the particles is measured.
    Interactable::OnInterract.Subscribe(nullptr, [this](Interactable& touched, engine::Entity&) {
      announced.push_back(&touched);
      touchedAt = runtime.time.time;
    });
  }

  void AnnounceStyle(float rockChance, float spikeChance) {
    // The prefabs are in place before the event is raised, so listeners find the new chances when
    // they react.
    style.obstaclePrefabs = {{&rock, rockChance, &rockInfo}, {&spike, spikeChance, &spikeInfo}};
    LevelController::OnStyleChanged.Raise(Style::TEMPLE);
  }

  // A cube whose face holds an obstacle placeholder, touched through its own volume or through
  // an ObstacleTrigger beside it.
  Obstacle& LayObstacleCube(float z, bool throughTrigger = false) {
    // Filled in by the builder, which has to have run by the time LayCube returns, as the pointer
    // is dereferenced at the end.
    Obstacle* obstacle = nullptr;
    cube = &LayCube(z, [&](engine::Entity& e) {
      engine::Entity& placeholder = e.CreateChild("Obstacle");
      obstacle = &placeholder.AddComponent<Obstacle>();
      obstacle->templateRenderer = &placeholder.AddComponent<engine::MeshRenderer>();
      // Has to stay the placeholder's first child, because the ModelParent helper fetches it with
      // GetChild(0).
      engine::Entity& modelParent = placeholder.CreateChild("ModelParent");
      modelParent.GetTransform().SetLocalPosition(MODEL_PARENT_POSITION);
      obstacle->modelParent = &modelParent;
      obstacle->destroyParticles = &shatter;
      // With a trigger, the placeholder gets no collider of its own, so the touch has to arrive
      // through the ObstacleTrigger.
      if (throughTrigger) {
        Place<ObstacleTrigger>(e, "Trigger", {0, 0, 0}).obstacle = obstacle;
      } else {
        placeholder.AddComponent<engine::Collider>().isTrigger = true;
      }
    });
    return *obstacle;
  }

  static engine::Entity& ModelParent(const Obstacle& obstacle) {
    return obstacle.GetEntity().GetChild(0);
  }
  // Looks at scene roots alone, not at their children, and passes over those already asked to go,
  // which may still be listed. Null means that none is left.
  engine::Entity* FindRoot(const std::string& name) {
    const engine::Scene& scene = runtime.Scenes().GetActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
      engine::Entity& root = scene.GetRoot(i);
      if (root.name == name && !root.IsDestroyRequested()) return &root;
    }
    return nullptr;
  }
  // Two seconds of running are enough to touch a cube at CUBE_Z, and stopping afterwards lets a
  // test step on without further running.
  void RunPast() {
    RunAt(10);
    Seconds(2);
    RunAt(0);
  }
  // The small margin absorbs rounding in the summed steps, which could otherwise cost one step
  // more. A time already past runs nothing.
  void Until(double time) {
    while (runtime.time.time < time - 1e-6) runtime.Step(STEP);
  }

  StyleData style;
  BlockerInfo rockInfo, spikeInfo;
  // The templates hold references to the two infos, which are therefore declared before them.
  engine::EntityTemplate rock = Model("Rock", rockInfo), spike = Model("Spike", spikeInfo);
  engine::EntityTemplate shatter{"Shatter", nullptr};
  Cube* cube = nullptr;
  std::vector<Interactable*> announced;
  double touchedAt = -1;
};

TEST_F(ObstacleTest, TheStylesModelTakesThePlaceholdersPlaceInItsOwnPose) {
  // A chance of 0 rules the spike out, so the model has to be the rock.
  AnnounceStyle(1, 0);
  Obstacle& obstacle = LayObstacleCube(CUBE_Z);

  engine::Entity& modelParent = ModelParent(obstacle);
  ASSERT_EQ(modelParent.ChildCount(), 1);
  engine::Entity& model = modelParent.GetChild(0);
  EXPECT_EQ(model.name, "Rock");
  EXPECT_TRUE(model.ActiveInHierarchy());
  EXPECT_EQ(model.GetTransform().LocalPosition(), MODEL_POSITION);
  EXPECT_NEAR(model.GetTransform().LocalEulerAngles().y, 45, 1e-3);
  EXPECT_EQ(obstacle.GetBlocker(), model.GetComponent<Blocker>());
  EXPECT_FALSE(obstacle.templateRenderer->Enabled());
}

TEST_F(ObstacleTest, EveryCubeDrawsAModelOfItsOwn) {
  AnnounceStyle(1, 1);
  std::set<std::string> drawn;
  std::set<engine::Entity*> models;
  // With even, independent draws, thirty cubes all showing the same model would be a chance of 1
  // in 2^29. Every model stays alive during the loop, so distinct addresses mean distinct models.
  for (int i = 0; i < 30; ++i) {
    engine::Entity& modelParent = ModelParent(LayObstacleCube(100.f + 10 * i));
    ASSERT_EQ(modelParent.ChildCount(), 1);
    drawn.insert(modelParent.GetChild(0).name);
    models.insert(&modelParent.GetChild(0));
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"Rock", "Spike"}));
  EXPECT_EQ(models.size(), 30u);
}

TEST_F(ObstacleTest, BeforeAStyleThePlaceholderStaysAndStillHurtsAndShatters) {
  Obstacle& obstacle = LayObstacleCube(CUBE_Z);
  EXPECT_TRUE(log.Contains("No obstacle...", engine::LogLevel::Warning));
  EXPECT_EQ(ModelParent(obstacle).ChildCount(), 0);
  EXPECT_EQ(obstacle.GetBlocker(), nullptr);
  EXPECT_TRUE(obstacle.templateRenderer->Enabled());

  // Without a model, the touch still costs one health, 3 to 2, and switches off the empty model
  // parent.
  RunPast();

  EXPECT_EQ(health->currentHealth, 2);
  EXPECT_FALSE(ModelParent(obstacle).ActiveSelf());
}

struct HitCase {
  const char* name;
  friend void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }
  int shield, damage;
  int healthAfter, shieldAfter;
};

class ObstacleHitTest : public ObstacleTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ObstacleHitTest, HurtsTheRunnerShieldsFirstAndShattersForFiveSeconds) {
  const HitCase& c = GetParam();
  health->SetHealth(3, c.shield);
  AnnounceStyle(1, 0);
  Obstacle& obstacle = LayObstacleCube(CUBE_Z);
  // Changed after the cube is laid and still in force, since damage matters only at the touch.
  obstacle.damage = c.damage;

  RunPast();

  EXPECT_EQ(announced, std::vector<Interactable*>{&obstacle});
  EXPECT_EQ(health->currentHealth, c.healthAfter);
  EXPECT_EQ(health->currentShield, c.shieldAfter);
  EXPECT_FALSE(ModelParent(obstacle).ActiveSelf());
  engine::Entity* particles = FindRoot("Shatter");
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(engine::Vec3::Approximately(particles->GetTransform().Position(),
                                          engine::Vec3{0, 1.2f, CUBE_Z}));
  // Five seconds count from the touch, not from the end of RunPast, and the checks lie a tenth of
  // a second to either side. Each calls FindRoot afresh, because the particles pointer may no
  // longer be valid.
  Until(touchedAt + 4.9);
  EXPECT_NE(FindRoot("Shatter"), nullptr);
  Until(touchedAt + 5.1);
  EXPECT_EQ(FindRoot("Shatter"), nullptr);
}

// The shield is used up first and the rest passes on: with a shield of 1 and damage of 2, one
// point is absorbed and health drops from 3 to 2.
INSTANTIATE_TEST_SUITE_P(Hits, ObstacleHitTest,
                         ::testing::Values(HitCase{"NoShield", 0, 1, 2, 0},
                                           HitCase{"ShieldTakesTheWholeHit", 1, 1, 3, 0},
                                           HitCase{"ExcessReachesHealth", 1, 2, 2, 0}),
                         CaseName());

TEST_F(ObstacleTest, ALaidAgainCubeShowsTheSameModelAndAPooledOneHidesIt) {
  AnnounceStyle(1, 1);
  Obstacle& obstacle = LayObstacleCube(CUBE_Z);
  engine::Entity& modelParent = ModelParent(obstacle);
  engine::Entity* model = &modelParent.GetChild(0);
  RunPast();
  ASSERT_FALSE(modelParent.ActiveSelf());

  // Reset shows the model parent and Disable hides it. The model is neither drawn again nor added
  // twice, although with equal chances a fresh draw could have given the other one.
  cube->Reset();
  EXPECT_TRUE(modelParent.ActiveSelf());
  cube->Disable();
  EXPECT_FALSE(modelParent.ActiveSelf());
  cube->Reset();
  EXPECT_TRUE(modelParent.ActiveSelf());
  ASSERT_EQ(modelParent.ChildCount(), 1);
  EXPECT_EQ(&modelParent.GetChild(0), model);
}

TEST_F(ObstacleTest, ATriggerForwardsOnlyTheRunnersTouchAndAnnouncesNothing) {
  AnnounceStyle(1, 0);
  Obstacle& obstacle = LayObstacleCube(CUBE_Z, true);
  engine::Entity& stranger = runtime.CreateEntity("Stranger");
  stranger.AddComponent<engine::Collider>();
  // At 20 a second for one second the stranger gets past the cube, but it has no runner
  // components, so the obstacle must stay whole. This is asserted before the runner comes, whose
  // own touch hides the model.
  stranger.AddComponent<engine::PhysicsBody>().velocity = {0, 0, 20};
  Seconds(1);
  ASSERT_TRUE(ModelParent(obstacle).ActiveSelf());

  RunPast();

  // The touch went from the trigger straight to the obstacle: it cost health and shattered the
  // model, yet OnInterract was not raised.
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(health->currentHealth, 2);
  EXPECT_FALSE(ModelParent(obstacle).ActiveSelf());
}

}  // namespace
}  // namespace game::testing
