/*
 * Drives colliders through whole physics ticks and checks the contacts and raycasts that result.
 * Box and Runner build entities carrying a ContactJournal, which writes each enter and exit it
 * hears into the fixture's shared journal; Seconds then advances the runtime and the tests compare
 * the journal's text. Contacts need a PhysicsBody on one side, which Runner supplies and Box does
 * not. The parameterized suite reuses the same fixture to move a collider that has no body in
 * several ways.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Notes every contact its entity receives as "<entity> enter|exit <other entity>".
class ContactJournal : public Component {
 public:
  explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}
  void OnContactEnter(Collider& other) override { Note("enter", other); }
  void OnContactExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    journal_.push_back(GetEntity().name + " " + what + " " + other.GetEntity().name);
  }
  // A reference to the fixture's vector, which must outlive the component.
  std::vector<std::string>& journal_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The collider keeps its default size, one unit along each side, so a box at z = 5 spans 4.5 to
  // 5.5.
  Entity& Box(const std::string& name, Vec3 position, bool trigger, int layer = 0) {
    Entity& entity = runtime.CreateEntity(name);
    entity.layer = layer;
    entity.GetTransform().SetPosition(position);
    entity.AddComponent<Collider>().isTrigger = trigger;
    entity.AddComponent<ContactJournal>(journal);
    return entity;
  }
  Entity& Runner(Vec3 position, Vec3 velocity) {
    Entity& runner = runtime.CreateEntity("runner");
    runner.GetTransform().SetPosition(position);
    auto& collider = runner.AddComponent<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.radius = 0.25f;
    runner.AddComponent<PhysicsBody>().velocity = velocity;
    runner.AddComponent<ContactJournal>(journal);
    return runner;
  }
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest tick, so a product just under a whole number loses none:
    // 0.1 s gives 5 ticks of 0.02 s, 1 s gives 50.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) runtime.Step(0.02f);
  }

  // Declared before the runtime so that it is destroyed after it; the journal components hold a
  // reference to it.
  std::vector<std::string> journal;
  Runtime runtime;
};

TEST_F(PhysicsTest, AMovingBodyEntersAndLeavesATriggerOnceAndBothSidesHearIt) {
  Box("gate", {0, 0, 5}, /*trigger=*/true);
  Box("wall", {3, 0, 5}, /*trigger=*/false);  // no trigger on either side with the runner's path
  // At 10 units per second and radius 0.25 the runner touches the gate from about z = 4.25 to 5.75
  // and ends near z = 10, well past it. The wall starts at x = 2.5, out of reach.
  Runner({0, 0, 0}, {0, 0, 10});
  Seconds(1);
  // Both sides hear of a contact, the older collider first, here the gate.
  EXPECT_THAT(journal, ElementsAre("gate enter runner", "runner enter gate", "gate exit runner",
                                   "runner exit gate"));
}

TEST_F(PhysicsTest, StaticCollidersNeverMeetAndASwitchedOffColliderLeavesWithoutAnExit) {
  Box("a", {0, 0, 0}, true);
  // Half a unit apart, the two unit boxes overlap, so distance is not what keeps them from
  // meeting.
  Box("b", {0.5f, 0, 0}, true);
  Seconds(0.1f);
  EXPECT_TRUE(journal.empty()) << "no body, no contact";

  Entity& gate = Box("gate", {0, 0, 2}, true);
  Entity& runner = Runner({0, 0, 2}, {0, 0, 0});
  Seconds(0.1f);
  EXPECT_THAT(journal, ElementsAre("gate enter runner", "runner enter gate"));
  gate.SetActive(false);
  Seconds(0.1f);
  // Still the two enter lines: switching the gate off adds no exit.
  EXPECT_EQ(journal.size(), 2u);
  // The three left are a, b and the runner; the gate no longer counts.
  EXPECT_EQ(Physics::Get().ActiveColliderCount(), 3);
  (void)runner;
}

// A static collider is read once and then only when something it hangs from changes: every way
// of moving one brings it to a runner standing still at the origin, after the physics has seen it
// stand far away.
struct StaticMove {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture and reach the runtime through
  // Runtime::Current().
  void (*move)(Entity& gate, Entity& holder, Entity& other);
};

class StaticMoveTest : public PhysicsTest, public ::testing::WithParamInterface<StaticMove> {};

TEST_P(StaticMoveTest, TheRunnerMeetsTheColliderWhereItWasMoved) {
  Entity& holder = runtime.CreateEntity("holder");
  holder.GetTransform().SetPosition({0, 0, 10});
  Entity& other = runtime.CreateEntity("other");
  other.GetTransform().SetPosition({0, 0, 30});
  Entity& gate = Box("gate", {0, 0, 10}, /*trigger=*/true);
  // Parenting keeps the world position, so the gate stays at z = 10 with a local offset of zero.
  // That is why moving the holder to the origin brings the gate there too.
  gate.SetParent(&holder);
  Runner({0, 0, 0}, {0, 0, 0});
  Seconds(0.1f);
  // Makes sure the gate was seen out of reach first; otherwise the contact below could come from
  // the first read and not from the move.
  ASSERT_TRUE(journal.empty());
  GetParam().move(gate, holder, other);
  Seconds(0.1f);
  // Switched on again, the gate is the younger of the two and hears of the meeting second.
  EXPECT_THAT(journal, UnorderedElementsAre("gate enter runner", "runner enter gate"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticMoveTest,
    ::testing::Values(StaticMove{"ItselfMoved",
                                 [](Entity& gate, Entity&, Entity&) {
                                   gate.GetTransform().SetPosition({0, 0, 0});
                                 }},
                      StaticMove{"ItsParentMoved",
                                 [](Entity&, Entity& holder, Entity&) {
                                   holder.GetTransform().SetPosition({0, 0, 0});
                                 }},
                      StaticMove{"ItsParentTurned",
                                 [](Entity& gate, Entity& holder, Entity&) {
                                   holder.GetTransform().SetPosition({0, 0, 5});
                                   gate.GetTransform().SetLocalPosition({5, 0, 0});
                                   Runtime::Current().Step(
                                       0.02f);  // seen still again, at (5, 0, 5)
                                   // A turn of 90 degrees about y carries the local offset (5, 0,
                                   // 0) to (0, 0, -5), which from the holder at z = 5 lands the
                                   // gate on the origin.
                                   holder.GetTransform().SetEulerAngles({0, 90, 0});
                                 }},
                      StaticMove{"ItsScaleGrew",
                                 [](Entity& gate, Entity&, Entity&) {
                                   // The gate stays at z = 10 but its half length grows to 12.5,
                                   // so it spans z = -2.5 to 22.5 and covers the runner.
                                   gate.GetTransform().SetLocalScale({1, 1, 25});
                                 }},
                      StaticMove{"ItsNewParentMoved",
                                 [](Entity& gate, Entity&, Entity& other) {
                                   gate.SetParent(&other);
                                   Runtime::Current().Step(
                                       0.02f);  // seen still again, under its new parent
                                   // Under the parent at z = 30 the gate at z = 10 has a local
                                   // offset of -20, so moving the parent to z = 20 puts it at the
                                   // origin.
                                   other.GetTransform().SetPosition({0, 0, 20});
                                 }},
                      StaticMove{"MovedWhileSwitchedOff",
                                 [](Entity& gate, Entity&, Entity&) {
                                   gate.SetActive(false);
                                   // The tick lets the physics run with the gate off, so the move
                                   // happens while the collider is out of play.
                                   Runtime::Current().Step(0.02f);
                                   gate.GetTransform().SetPosition({0, 0, 0});
                                   gate.SetActive(true);
                                 }}),
    game::CaseName());

TEST_F(PhysicsTest, ASphereTurningInPlaceIsStillMetWhereItStands) {
  Entity& coin = runtime.CreateEntity("coin");
  auto& volume = coin.AddComponent<Collider>();
  volume.shape = Collider::Shape::Sphere;
  volume.isTrigger = true;
  coin.AddComponent<ContactJournal>(journal);
  coin.GetTransform().SetPosition({0, 0, 3});
  Runner({0, 0, 0}, {0, 0, 10});
  // 25 ticks of 0.02 s take the runner from z = 0 to about z = 5, through the coin at z = 3 and
  // out again. The turn on each tick must not break the contact into several enters and exits.
  for (int tick = 0; tick < 25; ++tick) {
    coin.GetTransform().Rotate({0, 30, 0});
    runtime.Step(0.02f);
  }
  EXPECT_THAT(journal, ElementsAre("coin enter runner", "runner enter coin", "coin exit runner",
                                   "runner exit coin"));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  Box("near", {0, 0, 3}, false, /*layer=*/2);
  Box("far", {0, 0, 6}, false, /*layer=*/1);
  Ray ray{{0, 0, 0}, {0, 0, 1}};

  auto hit = Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetEntity().name, "near");
  // The distance is to the surface, not the centre: 3 less the half side of 0.5.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);

  // The mask has one bit per layer, so 1u << 1 admits layer 1 and the ray passes through the
  // nearer box on layer 2.
  hit = Physics::Raycast(ray, 100, 1u << 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetEntity().name, "far");
  EXPECT_FALSE(Physics::Raycast(ray, 100, 1u << 5));
  // Starting at y = 5, the ray runs above both boxes, whose tops are at y = 0.5.
  EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, ARotatedBoxIsHitInItsOwnFrame) {
  Entity& plank = Box("plank", {0, 0, 5}, false);
  plank.GetTransform().SetLocalScale({4, 0.2f, 0.2f});
  plank.GetTransform().SetEulerAngles({0, 90, 0});  // the long side now runs along z
  auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  // The half length of 2 now lies along the ray, so the near face is at 5 - 2 = 3. Ignoring the
  // rotation would give 4.9.
  EXPECT_NEAR(hit->distance, 3.f, 1e-3f);
}

}  // namespace
}  // namespace engine
