/*
 * Checks touches made by real contacts: the runner's body moves through the trigger volumes of
 * pickups placed on a cube. Each announced touch is recorded as a pair of interactable and entity,
 * and the tests compare that list with the pickups' active state and the runner's health and
 * shield. Parameterized suites repeat the run for each listed kind of collectable and for pickups
 * switched off and on beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/collectable.h"
#include "pickups/heart_collectable.h"
#include "pickups/level_collectable.h"
#include "pickups/run_rig.h"
#include "pickups/shield_collectable.h"
#include "pickups/stone_collectable.h"

namespace game::testing {
namespace {

constexpr float CUBE_Z = 10;
constexpr engine::Vec3 ON_TRACK{0, 0, 0};
// Inside the cube's own trigger, which reaches 4 units to either side, but off the runner's path,
// so the cube is met and this pickup is not.
constexpr engine::Vec3 BESIDE_TRACK{3, 0, 0};

// Every announced touch, as who was touched by whom.
class TouchTest : public ::testing::Test, public RunRig {
 protected:
  TouchTest() {
    Interactable::OnInterract.Subscribe(
        nullptr, [this](Interactable& i, engine::Entity& e) { touches.emplace_back(&i, &e); });
  }
  // Runs the runner from z 0 past a cube at CUBE_Z.
  void RunPast() {
    // Ten units a second for two seconds ends at z 20. The despawn volume trails 4 behind and so
    // also passes the cube at z 10 within the same run.
    RunAt(10);
    Seconds(2);
  }

  std::vector<std::pair<Interactable*, engine::Entity*>> touches;
};

TEST_F(TouchTest, OnlyTheTouchedCoinActsThoughEveryCoinHearsTheTouch) {
  Coin *touched = nullptr, *passed = nullptr;
  LayCube(CUBE_Z, [&](engine::Entity& cube) {
    touched = &Place<Coin>(cube, "Touched", ON_TRACK);
    passed = &Place<Coin>(cube, "Passed", BESIDE_TRACK);
  });

  RunPast();

  using Touch = std::pair<Interactable*, engine::Entity*>;
  EXPECT_EQ(touches, (std::vector<Touch>{{touched, runner}}));
  EXPECT_FALSE(touched->GetEntity().ActiveSelf());
  EXPECT_TRUE(passed->GetEntity().ActiveSelf());
}

TEST_F(TouchTest, NeitherAnotherBodyNorTheMagnetVolumeTouches) {
  Coin* coin = nullptr;
  LayCube(CUBE_Z, [&](engine::Entity& cube) { coin = &Place<Coin>(cube, "Coin", ON_TRACK); });
  // Takes the path and speed of RunPast, but has only a collider and a body, with no health or
  // player controller.
  engine::Entity& stranger = runtime.CreateEntity("Stranger");
  stranger.AddComponent<engine::Collider>();
  stranger.AddComponent<engine::PhysicsBody>().velocity = {0, 0, 10};
  body->velocity = {0, 0, -1};  // the runner stays away; only its magnet volume reaches the coin
  SetMagnet(true);
  // Aims the pull high above the track, so the attracted coin is not drawn into the runner.
  magnetTarget->GetTransform().SetPosition({0, 50, 0});

  Seconds(2);

  EXPECT_TRUE(touches.empty());
  EXPECT_TRUE(coin->GetEntity().ActiveSelf());
}

// What each kind does to the runner's health (1 of 3) and shields (0 of 2) when touched.
struct KindCase {
  const char* name;
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
  // Called once the cube exists, because a case is built before there is a runtime. It returns the
  // base type, through which the test sets the value.
  std::function<Collectable&(engine::Entity& cube)> place;
  float value;
  int healthAfter, shieldAfter;
};

template <class T>
std::function<Collectable&(engine::Entity&)> Kind() {
  // The return type has to be spelled out: a deduced one would drop the reference and return a
  // copy instead of the component on the cube.
  return [](engine::Entity& cube) -> Collectable& {
    return RunRig::Place<T>(cube, "Pickup", ON_TRACK);
  };
}

class KindTouchTest : public TouchTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTouchTest, IsConsumedAndGivesItsValueTruncated) {
  const KindCase& c = GetParam();
  Collectable* pickup = nullptr;
  LayCube(CUBE_Z, [&](engine::Entity& cube) {
    // Runs while the cube is being laid, so the value is in place before the first frame can bring
    // a contact.
    pickup = &c.place(cube);
    pickup->value = c.value;
  });

  RunPast();

  EXPECT_EQ(touches.size(), 1u);
  EXPECT_FALSE(pickup->GetEntity().ActiveSelf());
  EXPECT_EQ(health->currentHealth, c.healthAfter);
  EXPECT_EQ(health->currentShield, c.shieldAfter);
}

// Fractions are dropped before the value is applied: 1.9 heals 1, from 1 to 2, and 0.5 heals
// nothing. The caps come after that, so 5 hearts stop at health 3 and 7 shields at 2. The other
// kinds carry a value of 5 to show that it reaches neither health nor shield.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTouchTest,
    ::testing::Values(KindCase{"Heart1_9HealsOne", Kind<HeartCollectable>(), 1.9f, 2, 0},
                      KindCase{"Heart0_5HealsNothing", Kind<HeartCollectable>(), 0.5f, 1, 0},
                      KindCase{"HeartHealsUpToTheCap", Kind<HeartCollectable>(), 5, 3, 0},
                      KindCase{"Shield1_9GivesOne", Kind<ShieldCollectable>(), 1.9f, 1, 1},
                      KindCase{"Shield0_5GivesNothing", Kind<ShieldCollectable>(), 0.5f, 1, 0},
                      KindCase{"ShieldUpToTheCap", Kind<ShieldCollectable>(), 7, 1, 2},
                      KindCase{"Coin", Kind<Coin>(), 5, 1, 0},
                      KindCase{"Artifact", Kind<Artifact>(), 5, 1, 0},
                      KindCase{"LevelCollectable", Kind<LevelCollectable>(), 5, 1, 0},
                      KindCase{"StoneCollectable", Kind<StoneCollectable>(), 5, 1, 0},
                      KindCase{"Collectable", Kind<Collectable>(), 5, 1, 0}),
    CaseName());

// Ways to switch an interactable off and on again before the runner reaches it.
struct ToggleCase {
  const char* name;
  friend void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }
  std::function<void(Collectable&, bool)> set;
};

class ReenabledTest : public TouchTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ReenabledTest, ActsOncePerTouchAndHearsItsCubeOnce) {
  HeartCollectable *heart = nullptr, *passed = nullptr;
  LayCube(CUBE_Z, [&](engine::Entity& cube) {
    heart = &Place<HeartCollectable>(cube, "Heart", ON_TRACK);
    heart->value = 1;
    passed = &Place<HeartCollectable>(cube, "Passed", BESIDE_TRACK);
  });
  int resets = 0;
  Collectable::OnCollectableReset.Subscribe(nullptr, [&](Collectable&) { ++resets; });
  for (Collectable* pickup :
       {static_cast<Collectable*>(heart), static_cast<Collectable*>(passed)}) {
    // Both switches happen before any frame is stepped, so the runner meets pickups that have
    // already been re-enabled.
    GetParam().set(*pickup, false);
    GetParam().set(*pickup, true);
  }

  RunPast();

  EXPECT_EQ(touches.size(), 1u);
  // One heal takes health from 1 to 2. A listener registered twice by the toggle would heal twice
  // and give 3.
  EXPECT_EQ(health->currentHealth, 2);
  // The despawn volume reaches the cube during the run; a doubled subscription to the cube would
  // push this count above one.
  EXPECT_EQ(resets, 1);
}

// The first way switches the whole entity, collider included, the second just the pickup
// component; both must leave a single subscription behind.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ReenabledTest,
    ::testing::Values(ToggleCase{"Entity",
                                 [](Collectable& c, bool on) { c.GetEntity().SetActive(on); }},
                      ToggleCase{"Component", [](Collectable& c, bool on) { c.SetEnabled(on); }}),
    CaseName());

}  // namespace
}  // namespace game::testing
