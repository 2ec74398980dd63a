/*
 * Checks that the render registry follows the state of components: renderers, animators and
 * particle bursts appear while enabled in an active entity and drop out otherwise. The tests
 * change the state through entities or component flags and read the registry again after each
 * change. Order in the renderer list is left open, so comparisons ignore it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animator.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/render_registry.h"
#include "engine/runtime.h"

namespace engine {
namespace {

using ::testing::UnorderedElementsAre;

class RenderRegistryTest : public ::testing::Test {
 protected:
  MeshRenderer& Renderer(Entity& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<MeshRenderer>();
  }
  // Returns a copy, so a later change to the registry does not alter a list already taken.
  std::vector<MeshRenderer*> Listed() const { return RenderRegistry::Get().Renderers(); }

  Runtime runtime;
};

TEST_F(RenderRegistryTest, ListsExactlyTheRenderersEnabledInActiveEntities) {
  Entity& root = runtime.CreateEntity("root");
  MeshRenderer& a = Renderer(root, "a");
  MeshRenderer& b = Renderer(root, "b");
  MeshRenderer& c = Renderer(root, "c");
  EXPECT_THAT(Listed(), UnorderedElementsAre(&a, &b, &c));

  // Leaving from the middle keeps the others listed once each.
  b.GetEntity().SetActive(false);
  EXPECT_THAT(Listed(), UnorderedElementsAre(&a, &c));
  a.SetEnabled(false);
  EXPECT_THAT(Listed(), UnorderedElementsAre(&c));
  b.GetEntity().SetActive(true);
  a.SetEnabled(true);
  EXPECT_THAT(Listed(), UnorderedElementsAre(&a, &b, &c));

  runtime.Destroy(c.GetEntity());
  // Destroy takes effect by the end of the frame, so the list is read after a step.
  runtime.Step(1 / 60.f);
  EXPECT_THAT(Listed(), UnorderedElementsAre(&a, &b));
  // The children keep their own active flags; an inactive ancestor is enough to unlist them.
  root.SetActive(false);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(RenderRegistryTest, ABurstIsStampedWithTheGameTimeItStartedAndAnimatorsFollowTheirFlag) {
  // Moves the clock off zero first, so a burst stamped with a default of zero would not match.
  runtime.Step(0.5f);
  Entity& shatter = runtime.CreateEntity("shatter");
  shatter.AddComponent<ParticleEffect>();
  Animator& animator = runtime.CreateEntity("runner").AddComponent<Animator>();
  ASSERT_EQ(RenderRegistry::Get().Bursts().size(), 1u);
  // No step has run since the effect was added, so the current time is still its start time.
  EXPECT_DOUBLE_EQ(RenderRegistry::Get().Bursts()[0].startedAt, runtime.time.time);
  EXPECT_THAT(RenderRegistry::Get().Animators(), UnorderedElementsAre(&animator));
  animator.SetEnabled(false);
  shatter.SetActive(false);
  EXPECT_TRUE(RenderRegistry::Get().Animators().empty());
  EXPECT_TRUE(RenderRegistry::Get().Bursts().empty());
}

}  // namespace
}  // namespace engine
