#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/render_registry.h"
#include "engine/runtime.h"
#include "frontend/camera_view.h"
#include "frontend/instance_batcher.h"

namespace frontend {
namespace {

using engine::Mesh;
using engine::Vec3;

// A camera at the origin looking along +z, and shapes placed in front of it or elsewhere.
class InstanceBatcherTest : public ::testing::Test {
 protected:
  InstanceBatcherTest() { camera = &runtime.CreateEntity("camera").AddComponent<engine::Camera>(); }
  engine::MeshRenderer& Shape(Mesh mesh, Vec3 at, float alpha = 1,
                              engine::Entity* parent = nullptr) {
    engine::Entity& entity = parent ? parent->CreateChild("shape") : runtime.CreateEntity("shape");
    entity.GetTransform().SetPosition(at);
    auto& renderer = entity.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material->color = {0.2f, 0.4f, 0.6f, alpha};
    return renderer;
  }
  void Gather() {
    batcher.Gather(engine::RenderRegistry::Get(), CameraView::Of(*camera, 16.f / 9.f),
                   runtime.time.time);
  }
  static Vec3 PlaceOf(const Instance& instance) {
    return {instance.model[12], instance.model[13], instance.model[14]};
  }

  engine::Runtime runtime;
  engine::Camera* camera = nullptr;
  InstanceBatcher batcher;
};

TEST_F(InstanceBatcherTest, EachShapeIsOneListOfWhatIsEnabledAndInView) {
  Shape(Mesh::Cube, {0, 0, 10});
  Shape(Mesh::Cube, {1, 0, 12});
  engine::MeshRenderer& hidden = Shape(Mesh::Cube, {-1, 0, 12});
  hidden.GetEntity().SetActive(false);
  Shape(Mesh::Sphere, {0, 1, 8});
  Shape(Mesh::Sphere, {0, 0, -10});    // behind the camera
  Shape(Mesh::Sphere, {500, 0, 10});   // far off to the side
  Shape(Mesh::Cone, {0, 0, 9}, 0.5f);  // see-through
  Shape(Mesh::Cone, {0, 0, 9}, 0);     // faded out entirely
  Gather();

  EXPECT_EQ(batcher.Of(Mesh::Cube).opaque.size(), 2u);
  EXPECT_EQ(batcher.Of(Mesh::Sphere).opaque.size(), 1u);
  EXPECT_TRUE(batcher.Of(Mesh::Cone).opaque.empty());
  EXPECT_EQ(batcher.Of(Mesh::Cone).translucent.size(), 1u);
  EXPECT_EQ(batcher.InstanceCount(), 4);
  const Instance& sphere = batcher.Of(Mesh::Sphere).opaque[0];
  EXPECT_EQ(PlaceOf(sphere).y, 1);
  EXPECT_FLOAT_EQ(sphere.color[2], 0.6f);

  // The lists are rebuilt each frame from what is enabled now.
  hidden.GetEntity().SetActive(true);
  Gather();
  EXPECT_EQ(batcher.Of(Mesh::Cube).opaque.size(), 3u);
}

TEST_F(InstanceBatcherTest, AShatterFliesApartAndIsGoneAfterItsLifetime) {
  engine::Entity& burst = runtime.CreateEntity("shatter");
  burst.GetTransform().SetPosition({0, 0, 10});
  auto& effect = burst.AddComponent<engine::ParticleEffect>();
  effect.count = 12;
  effect.lifetime = 0.8f;
  effect.mesh = Mesh::Pyramid;
  auto spread = [&] {
    float widest = 0;
    for (const Instance& piece : batcher.Of(Mesh::Pyramid).opaque) {
      widest = std::max(widest, (PlaceOf(piece) - Vec3{0, 0, 10}).Length());
    }
    return widest;
  };
  runtime.Step(0.1f);
  Gather();
  ASSERT_EQ(batcher.Of(Mesh::Pyramid).opaque.size(), 12u);
  const float early = spread();
  runtime.Step(0.3f);
  Gather();
  EXPECT_GT(spread(), early);
  runtime.Step(0.5f);
  Gather();
  EXPECT_TRUE(batcher.Of(Mesh::Pyramid).opaque.empty());
}

// Drawn nearest first, what stands behind is turned away by the depth test unshaded: the cubes
// by distance, the shapes by their mean distance, and the ground under the camera before a
// backdrop far beyond it, though the ground's middle is as far away as the backdrop.
TEST_F(InstanceBatcherTest, OpaqueShapesComeNearestFirst) {
  Shape(Mesh::Cube, {0, 0, 30});
  Shape(Mesh::Cube, {1, 0, 10});
  Shape(Mesh::Cube, {0, 0, 20}, 0.5f);  // see-through: left where it was
  Shape(Mesh::Cube, {-1, 0, 20});
  Shape(Mesh::Sphere, {0, 0, 5});
  Shape(Mesh::Sphere, {0, 0, 9});
  engine::MeshRenderer& backdrop = Shape(Mesh::Quad, {0, 0, 400});
  backdrop.GetTransform().SetLocalScale({900, 400, 1});
  engine::MeshRenderer& ground = Shape(Mesh::Quad, {0, -2, 400});
  ground.GetTransform().SetLocalEulerAngles({90, 0, 0});
  ground.GetTransform().SetLocalScale({400, 1200, 1});
  Gather();

  auto depths = [&](Mesh mesh) {
    std::vector<float> out;
    for (const Instance& instance : batcher.Of(mesh).opaque) out.push_back(PlaceOf(instance).z);
    return out;
  };
  EXPECT_EQ(depths(Mesh::Cube), (std::vector<float>{10, 20, 30}));
  EXPECT_EQ(depths(Mesh::Sphere), (std::vector<float>{5, 9}));
  ASSERT_EQ(batcher.Of(Mesh::Quad).opaque.size(), 2u);
  EXPECT_EQ(PlaceOf(batcher.Of(Mesh::Quad).opaque[0]).y, -2) << "the ground first";
  const Mesh* order = batcher.DrawOrder();
  EXPECT_EQ(order[0], Mesh::Sphere);
  EXPECT_EQ(order[1], Mesh::Cube);
  EXPECT_EQ(order[2], Mesh::Quad);
  // Every shape once, those with nothing opaque after.
  std::vector<bool> seen(MESH_KINDS);
  for (int i = 0; i < MESH_KINDS; ++i) seen[static_cast<size_t>(order[i])] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), MESH_KINDS);
}

TEST_F(InstanceBatcherTest, ABackgroundComesAfterItsListAndLeavesTheShapesOrderAlone) {
  // A sea under the eye: its nearest point is nearer than anything standing on it.
  engine::MeshRenderer& sea = Shape(Mesh::Cube, {0, -3, 50});
  sea.GetTransform().SetLocalScale({500, 1, 500});
  sea.background = true;
  Shape(Mesh::Cube, {0, 0, 30});
  Shape(Mesh::Cube, {0, 0, 10});
  Shape(Mesh::Sphere, {0, 0, 15});
  Gather();

  const std::vector<Instance>& cubes = batcher.Of(Mesh::Cube).opaque;
  ASSERT_EQ(cubes.size(), 3u);
  EXPECT_EQ(PlaceOf(cubes[0]).z, 10);
  EXPECT_EQ(PlaceOf(cubes[1]).z, 30);
  EXPECT_EQ(PlaceOf(cubes[2]).y, -3) << "the sea last";
  // The cubes' mean distance is 19.5 without the sea and 13.8 with it; the sphere's 14.5.
  EXPECT_EQ(batcher.DrawOrder()[0], Mesh::Sphere) << "the cubes go by those standing, not the sea";

  sea.background = false;
  Gather();
  EXPECT_EQ(PlaceOf(batcher.Of(Mesh::Cube).opaque[0]).y, -3) << "by distance it would be first";
}

TEST(InstanceBatcherDistanceTest, IsToTheNearestPointOfTheTurnedAndScaledBox) {
  struct Case {
    Vec3 position, euler, scale, eye;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 10}, {}, {1, 1, 1}, {0, 0, 0}, 9.5f},                 // to the near face
      {{0, 0, 0}, {}, {2, 2, 2}, {0.5f, 0.5f, 0.5f}, 0},            // inside
      {{3, 4, 0}, {}, {0, 0, 0}, {0, 0, 0}, 5},                     // scaled to a point
      {{0, -1, 400}, {90, 0, 0}, {400, 1200, 1}, {0, 4, 0}, 4.5f},  // a ground, half a unit thick
      {{0, 0, 10}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, 10 - std::sqrt(0.5f)},  // an edge first
      {{10, 0, 0}, {0, 0, 0}, {1, 4, 1}, {10, 10, 0}, 8},  // stretched towards the eye
  };
  for (const Case& c : cases) {
    engine::Pose pose;
    pose.position = c.position;
    pose.rotation = engine::Quat::Euler(c.euler.x, c.euler.y, c.euler.z);
    pose.scale = c.scale;
    EXPECT_NEAR(InstanceBatcher::DistanceToBox(Mat4::FromPose(pose), c.eye), c.distance, 1e-3f)
        << "box at " << c.position.x << ", " << c.position.y << ", " << c.position.z;
  }
}

TEST_F(InstanceBatcherTest, AnAnimatedCharacterBouncesWithItsSpeedAndNothingElseDoes) {
  engine::Entity& runner = runtime.CreateEntity("runner");
  runner.GetTransform().SetPosition({0, 0, 10});
  auto& animator = runner.AddComponent<engine::Animator>();
  Shape(Mesh::Capsule, {0, 0, 10}, 1, &runner);
  Shape(Mesh::Cube, {0, 0, 12});
  auto highest = [&](Mesh mesh, float seconds) {
    float top = -1;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      runtime.Step(1 / 60.f);
      Gather();
      top = std::max(top, PlaceOf(batcher.Of(mesh).opaque[0]).y);
    }
    return top;
  };
  animator.SetFloat("Speed", 0);
  const float standing = highest(Mesh::Capsule, 1);
  animator.SetFloat("Speed", 1);
  const float running = highest(Mesh::Capsule, 1);
  EXPECT_GT(running, standing + 0.05f);
  EXPECT_LT(running, 0.5f);
  EXPECT_EQ(highest(Mesh::Cube, 0.5f), 0);
  // A frozen character stands still.
  animator.SetEnabled(false);
  EXPECT_EQ(highest(Mesh::Capsule, 0.5f), 0);
}

}  // namespace
}  // namespace frontend
