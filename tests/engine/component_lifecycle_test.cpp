/*
 * Checks when the runtime calls a component's hooks, from creation through first frame and ticks
 * to destruction, and what switches them off or puts them off. Tests attach HookRecorder
 * components that write to the fixture's journal, step the runtime by hand and compare the whole
 * sequence of lines. Where a count is enough, small components with a counter take their place.
 * Several tests clear the journal after the setup, because adding components can already run
 * hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "hook_recorder.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookRecorder;
using ::testing::IsEmpty;

// Records only the ticks it overrides, to check that the runtime ticks no one else.
class FrameCounter : public Component {
 public:
  void OnFrame() override { ++frames; }
  int frames = 0;
};

class ComponentLifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // before the runtime, whose teardown still writes to it
  Runtime runtime;
};

TEST_F(ComponentLifecycleTest,
       TemplateInstantiationCreatesThenEnablesEachComponentInHierarchyOrder) {
  // Runs inside Instantiate, which holds the hooks back until the tree is built. Then each
  // component gets create and enable as a pair before the next one has its turn, the root's
  // components before the child's.
  EntityTemplate tree{"Tree", [this](Entity& root) {
                        root.AddComponent<HookRecorder>(journal, "root1");
                        root.AddComponent<HookRecorder>(journal, "root2");
                        root.CreateChild("child").AddComponent<HookRecorder>(journal, "child");
                        EXPECT_THAT(journal, IsEmpty())
                            << "no hook may run while the tree is built";
                      }};
  Entity& copy = runtime.Instantiate(tree);

  EXPECT_EQ(copy.name, "Tree");
  EXPECT_THAT(journal, ElementsAre("root1.create", "root1.enable", "root2.create", "root2.enable",
                                   "child.create", "child.enable"));
}

TEST_F(ComponentLifecycleTest, AParentsCreateHookSeesItsChildrenActive) {
  struct Finder : Component {
    // Looks for the child's component during the parent's own create hook, which runs before those
    // of the child; the child must already count as active by then.
    void OnCreate() override { found = GetEntity().GetComponentInChildren<FrameCounter>(); }
    FrameCounter* found = nullptr;
  };
  EntityTemplate tree{"Tree", [](Entity& root) {
                        root.AddComponent<Finder>();
                        root.CreateChild("child").AddComponent<FrameCounter>();
                      }};
  Entity& copy = runtime.Instantiate(tree);
  EXPECT_NE(copy.GetComponent<Finder>()->found, nullptr);
}

TEST_F(ComponentLifecycleTest, FirstFrameComesOnceInTheNextFrameBeforeAnyTick) {
  Entity& entity = runtime.CreateEntity("e");
  entity.AddComponent<HookRecorder>(journal, "r");
  journal.clear();

  // One frame gathers about 0.017 seconds, too little for a physics step, and two gather about
  // 0.033, enough for one. The tick then comes ahead of the second frame's own hook, and "first"
  // is not repeated.
  runtime.Step(1 / 60.f);
  runtime.Step(1 / 60.f);

  // 1/60 s frames: the second one completes the first 0.02 s physics step.
  EXPECT_THAT(journal,
              ElementsAre("r.first", "r.frame", "r.late", "r.physics", "r.frame", "r.late"));
}

TEST_F(ComponentLifecycleTest, ComponentUnderInactiveEntityIsCreatedWhenItFirstBecomesActive) {
  Entity& parent = runtime.CreateEntity("parent");
  parent.SetActive(false);
  Entity& child = parent.CreateChild("child");
  child.AddComponent<HookRecorder>(journal, "r");
  EXPECT_THAT(journal, IsEmpty());

  // Create belongs to the first activation alone; switching off and on again adds only disable and
  // enable.
  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);

  EXPECT_THAT(journal, ElementsAre("r.create", "r.enable", "r.disable", "r.enable"));
}

TEST_F(ComponentLifecycleTest, DisabledComponentIsCreatedButNotEnabledUntilItsFlagIsOn) {
  Entity& entity = runtime.CreateEntity("e");
  // Switched off before the component is added, so that the component's own flag is already off
  // when the entity first becomes active.
  entity.SetActive(false);
  auto& recorder = entity.AddComponent<HookRecorder>(journal, "r");
  recorder.SetEnabled(false);
  entity.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("r.create"));
  EXPECT_FALSE(recorder.IsActiveAndEnabled());

  recorder.SetEnabled(true);
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
  EXPECT_THAT(journal, ElementsAre("r.create", "r.enable"));
}

TEST_F(ComponentLifecycleTest, OnlyEnabledComponentsThatOverrideATickAreTicked) {
  Entity& entity = runtime.CreateEntity("e");
  auto& counter = entity.AddComponent<FrameCounter>();
  runtime.Step(1 / 60.f);  // first frame
  runtime.Step(1 / 60.f);
  counter.SetEnabled(false);
  runtime.Step(1 / 60.f);
  counter.SetEnabled(true);
  runtime.Step(1 / 60.f);
  // Four frames were run, one of them with the counter disabled, which leaves three.
  EXPECT_EQ(counter.frames, 3);
  // FrameCounter overrides OnFrame alone, so its set of hooks holds nothing else. Overriding a
  // further hook in it would change this result.
  EXPECT_EQ(Component::HooksOf<FrameCounter>(), Component::kFrameHook);
}

TEST_F(ComponentLifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
  Entity& entity = runtime.CreateEntity("e");
  entity.AddComponent<HookRecorder>(journal, "parent");
  entity.CreateChild("child").AddComponent<HookRecorder>(journal, "child");
  // A Ref turns false once its object is gone. The plain reference entity cannot show that and
  // must not be used after the step.
  Ref<Entity> ref(entity);
  Ref<HookRecorder> componentRef(entity.GetComponent<HookRecorder>());
  journal.clear();

  runtime.Destroy(entity);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  runtime.Step(1 / 60.f);

  EXPECT_FALSE(ref);
  EXPECT_FALSE(componentRef);
  // The doomed tree still goes through the whole frame and is then taken down in two passes: both
  // disable hooks run before the first destroy, parent before child in each. No physics line
  // appears, as a single frame of 1/60 s is shorter than the 0.02 s step.
  EXPECT_THAT(journal, ElementsAre("parent.first", "child.first", "parent.frame", "child.frame",
                                   "parent.late", "child.late", "parent.disable", "child.disable",
                                   "parent.destroy", "child.destroy"));
}

TEST_F(ComponentLifecycleTest, DelayedDestroyWaitsForScaledTime) {
  Entity& entity = runtime.CreateEntity("e");
  Ref<Entity> ref(entity);
  runtime.time.timeScale = 0.5f;
  // The delay counts game time, so at half speed 1.0 takes two real seconds.
  runtime.Destroy(entity, 1.0f);
  for (int i = 0; i < 100; ++i) runtime.Step(0.019f);  // 1.9 real seconds, 0.95 scaled
  EXPECT_TRUE(ref);
  // Brings the total to 2.09 real seconds, or 1.045 scaled, which is past the delay.
  for (int i = 0; i < 10; ++i) runtime.Step(0.019f);
  EXPECT_FALSE(ref);
}

TEST_F(ComponentLifecycleTest, DestroyingOneComponentLeavesTheOthers) {
  Entity& entity = runtime.CreateEntity("e");
  auto& doomed = entity.AddComponent<HookRecorder>(journal, "a");
  entity.AddComponent<HookRecorder>(journal, "b");
  journal.clear();
  // Like an entity, a component goes at the end of the frame, so "a" still gets its first frame
  // and ticks. "b" is neither disabled nor destroyed.
  runtime.Destroy(doomed);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(entity.ComponentCount(), 1);
  EXPECT_THAT(journal, ElementsAre("a.first", "b.first", "a.frame", "b.frame", "a.late", "b.late",
                                   "a.disable", "a.destroy"));
}

TEST_F(ComponentLifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
  testing_support::ExpectErrors expectErrors;  // the failing hook
  struct Failing : Component {
    void OnFrame() override { throw std::out_of_range("index 3 out of range"); }
  };
  Entity& entity = runtime.CreateEntity("e");
  // Added ahead of the counter, so the throwing hook runs first. A count of 2 after two frames
  // then shows that the exception stopped neither the rest of the frame nor the next one.
  entity.AddComponent<Failing>();
  auto& counter = entity.AddComponent<FrameCounter>();
  LogCapture log;
  runtime.Step(1 / 60.f);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(counter.frames, 2);
  EXPECT_TRUE(log.Contains("index 3 out of range", LogLevel::Error));
}

TEST_F(ComponentLifecycleTest, ReparentingUnderAnInactiveParentDisablesAndKeepsTheWorldPose) {
  Entity& inactive = runtime.CreateEntity("inactive");
  inactive.GetTransform().SetPosition({10, 0, 0});
  inactive.SetActive(false);
  Entity& entity = runtime.CreateEntity("e");
  entity.GetTransform().SetPosition({1, 2, 3});
  entity.AddComponent<HookRecorder>(journal, "r");
  journal.clear();

  entity.SetParent(&inactive);

  EXPECT_THAT(journal, ElementsAre("r.disable"));
  EXPECT_TRUE(Vec3::Approximately(entity.GetTransform().Position(), {1, 2, 3}));
  // The new parent stands at x = 10 without rotation, so keeping the world x of 1 takes a local x
  // of 1 - 10 = -9.
  EXPECT_TRUE(Vec3::Approximately(entity.GetTransform().LocalPosition(), {-9, 2, 3}));
}

TEST_F(ComponentLifecycleTest, FocusReachesEnabledComponentsThatListen) {
  Entity& entity = runtime.CreateEntity("e");
  entity.AddComponent<HookRecorder>(journal, "r");
  runtime.Step(1 / 60.f);
  journal.clear();
  // Both changes reach the component at once; no step is run between these calls and the check.
  runtime.SetFocus(false);
  runtime.SetFocus(true);
  EXPECT_THAT(journal, ElementsAre("r.blur", "r.focus"));
}

TEST_F(ComponentLifecycleTest, PhysicsTicksAtTheFixedStepOfScaledTime) {
  struct PhysicsCounter : Component {
    void OnPhysicsTick() override { ++ticks; }
    int ticks = 0;
  };
  auto& counter = runtime.CreateEntity("e").AddComponent<PhysicsCounter>();
  runtime.Step(0.001f);  // first frame: registers the ticks
  counter.ticks = 0;
  for (int i = 0; i < 60; ++i) runtime.Step(1 / 60.f);  // one second: 50 ticks of 0.02
  // Time left over from earlier frames and float rounding can move one tick across the border, so
  // one more or less is accepted.
  EXPECT_NEAR(counter.ticks, 50, 1);
  runtime.time.timeScale = 0.5f;
  counter.ticks = 0;
  for (int i = 0; i < 60; ++i) runtime.Step(1 / 60.f);
  // At half speed 60 frames make 0.5 seconds of game time, and 0.5 / 0.02 gives 25 ticks. The step
  // keeps its length; there are just fewer of them.
  EXPECT_NEAR(counter.ticks, 25, 1);
}

}  // namespace
}  // namespace engine
