/*
 * Checks a service that builds copies of entity templates under an inactive holder, so the copies
 * can be looked at or taken apart without waking. Inspect hands a copy to a callback and disposes
 * of it by the end of the frame, while Build leaves it with the caller. The templates record their
 * hooks in the journal, so an empty journal proves that nothing woke. The holder sits under a
 * given owner, or at the scene root and goes with the service.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/entity_template.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "engine/template_prototypes.h"
#include "hook_recorder.h"

namespace engine {
namespace {

using testing::HookRecorder;

// A template of a root and one child, both recording their hooks.
class TemplatePrototypesTest : public ::testing::Test {
 protected:
  TemplatePrototypesTest() { runtime.time.fixedDeltaTime = 1.f; }  // no physics ticks journaled
  EntityTemplate Recorded(std::string name) {
    // The name is captured by value because the builder runs long after Recorded has returned.
    return {name, [this, name](Entity& root) {
              root.AddComponent<HookRecorder>(journal, name);
              root.CreateChild(name + "Child").AddComponent<HookRecorder>(journal, name + "Child");
            }};
  }
  int Roots() { return runtime.Scenes().GetActiveScene().RootCount(); }

  std::vector<std::string> journal;  // outlives the runtime, whose end still calls hooks
  Runtime runtime;
  EntityTemplate box = Recorded("Box");
};

TEST_F(TemplatePrototypesTest, InspectedCopiesNeverWakeAndAreGoneAfterTheFrame) {
  Entity& owner = runtime.CreateEntity("Owner");
  TemplatePrototypes prototypes("Prototypes", &owner);
  // Counted before the first Inspect; the later count of one more shows that the holder is made on
  // first use and not by the constructor.
  const int entities = runtime.EntityCount();
  std::vector<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    prototypes.Inspect(box, [&](const Entity& copy) {
      seen.push_back(copy.name + "/" + copy.GetChild(0).name);
      EXPECT_FALSE(copy.ActiveInHierarchy());
      EXPECT_NE(copy.GetComponent<HookRecorder>(), nullptr);
    });
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Box/BoxChild", "Box/BoxChild"}));
  // One holder under the owner serves every copy.
  ASSERT_EQ(owner.ChildCount(), 1);
  EXPECT_EQ(owner.GetChild(0).name, "Prototypes");
  EXPECT_FALSE(owner.GetChild(0).ActiveSelf());
  runtime.Step(1.f / 60);
  EXPECT_EQ(owner.GetChild(0).ChildCount(), 0);
  EXPECT_EQ(runtime.EntityCount(), entities + 1);  // the holder stays with its owner
  // The message is evaluated only on failure, so front() is not called on an empty journal.
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(TemplatePrototypesTest, APartTakenOutOfABuiltCopyWakesWhereItIsPut) {
  Entity& track = runtime.CreateEntity("Track");
  TemplatePrototypes prototypes("Prototypes", &track);
  Entity& copy = prototypes.Build(box);
  // The child must leave the copy before the copy is destroyed, or it would go with it. Its new
  // parent is active, so this is also what wakes it.
  copy.GetChild(0).SetParent(&track);
  runtime.Destroy(copy);
  runtime.Step(1.f / 60);
  // The two children are the holder, at index 0, and the part moved in after it.
  ASSERT_EQ(track.ChildCount(), 2);
  EXPECT_EQ(track.GetChild(1).name, "BoxChild");
  EXPECT_THAT(journal, ::testing::ElementsAre("BoxChild.create", "BoxChild.enable",
                                              "BoxChild.first", "BoxChild.frame", "BoxChild.late"));
}

TEST_F(TemplatePrototypesTest, WithoutAnOwnerTheHolderGoesWithTheService) {
  const int roots = Roots();
  std::string holder;
  {
    TemplatePrototypes prototypes("Check");
    prototypes.Inspect(box, [&](const Entity& copy) { holder = copy.GetParent()->name; });
    EXPECT_EQ(Roots(), roots + 1);
  }
  EXPECT_EQ(holder, "Check");
  // The holder's removal is completed by a frame, so the roots are counted after the step.
  runtime.Step(1.f / 60);
  EXPECT_EQ(Roots(), roots);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TemplatePrototypesTest, AGoneOwnerIsReportedNotBuiltUnder) {
  Entity& owner = runtime.CreateEntity("Owner");
  TemplatePrototypes prototypes("Prototypes", &owner);
  runtime.Destroy(owner);
  // Completes the destruction, so the service is left with an owner that no longer exists and
  // Build must throw instead of using it.
  runtime.Step(1.f / 60);
  EXPECT_THROW(prototypes.Build(box), InvalidOperationError);
}

}  // namespace
}  // namespace engine
