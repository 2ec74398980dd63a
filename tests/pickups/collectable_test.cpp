/*
 * Checks what becomes of pickups when their cube is left behind, laid again or reset. Tests lay
 * cubes with pickups on them, let the runner run or the magnet pull, and then advance the clock.
 * The fixture records the pickups announced through OnCollectableReset and the time of the latest
 * announcement, from which the removal delay is measured. An engine::Ref turns false once its
 * object is destroyed, which separates a removed pickup from one that is merely hidden.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/object.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/collectable.h"
#include "pickups/heart_collectable.h"
#include "pickups/level_collectable.h"
#include "pickups/run_rig.h"
#include "pickups/shield_collectable.h"
#include "pickups/stone_collectable.h"
#include "track/level_controller.h"

namespace game::testing {
namespace {

class CollectableTest : public ::testing::Test, public RunRig {
 protected:
  CollectableTest() {
    Collectable::OnCollectableReset.Subscribe(nullptr, [this](Collectable& c) {
      resets.push_back(&c);
      // Overwritten by each announcement, so with several it holds the time of the last.
      resetAt = runtime.time.time;
    });
  }
  // Frames until the scaled clock reads this.
  void Until(double time) {
    while (runtime.time.time < time - 1e-6) runtime.Step(STEP);
  }

  std::vector<Collectable*> resets;
  double resetAt = -1;
};

struct ExitCase {
  const char* name;
  friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
  bool destroyOnExit;
};

class CubeExitTest : public CollectableTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CubeExitTest, OnlyAPassedPickupIsAnnouncedWhenItsOwnCubeIsLeft) {
  engine::Ref<Collectable> taken, passed, ahead;
  LayCube(10, [&](engine::Entity& cube) {
    // The coin in the middle is picked up by the runner; the one 3 units to the side is missed.
    taken = &Place<Coin>(cube, "Taken", {0, 0, 0});
    passed = &Place<Coin>(cube, "Passed", {3, 0, 0});
  });
  LayCube(30, [&](engine::Entity& cube) { ahead = &Place<Coin>(cube, "Ahead", {3, 0, 0}); });
  for (Collectable* c : {taken.Get(), passed.Get(), ahead.Get()})
    c->destroyOnExit = GetParam().destroyOnExit;

  RunAt(10);
  // Long enough to leave the first cube and too short to leave the second. Stopping the runner
  // afterwards keeps the coin ahead from being announced during the waits below.
  Seconds(1.8f);  // the despawn volume leaves the first cube at about 1.5 s
  RunAt(0);

  ASSERT_EQ(resets, std::vector<Collectable*>{passed.Get()});
  // The checks at 2.9 and 3.1 seconds after the announcement bracket the three-second delay.
  Until(resetAt + 2.9);
  EXPECT_TRUE(passed);
  Until(resetAt + 3.1);
  EXPECT_EQ(static_cast<bool>(passed), !GetParam().destroyOnExit);
  Seconds(2);
  // The taken coin also had destroyOnExit set, but it was never announced as passed and so is not
  // removed.
  EXPECT_TRUE(taken);
  EXPECT_TRUE(ahead);
  EXPECT_EQ(resets.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Exits, CubeExitTest,
                         ::testing::Values(ExitCase{"Stays", false},
                                           ExitCase{"RemovedThreeSecondsLater", true}),
                         CaseName());

// The pool can lay a left cube again at the front of the track within the removal delay.
TEST_F(CollectableTest, APassedPickupDueForRemovalGoesAtOnceWhenItsCubeIsLaidAgain) {
  engine::Ref<Collectable> passed, keeper;
  Cube& left = LayCube(10, [&](engine::Entity& cube) {
    passed = &Place<Coin>(cube, "Passed", {3, 0, 0});
    keeper = &Place<Coin>(cube, "Keeper", {-3, 0, 0});
  });
  Cube& other = LayCube(12, [](engine::Entity&) {});
  // The keeper is left at its default, so the two coins on the same cube differ only in this flag.
  passed->destroyOnExit = true;
  RunAt(10);
  Seconds(1.8f);
  RunAt(0);
  // Both coins were passed and announced; the second cube carries none.
  ASSERT_EQ(resets.size(), 2u);

  LevelController::OnCubeSpawned.Raise(other);
  runtime.Step(STEP);
  EXPECT_TRUE(passed) << "another cube's laying leaves it to its delay";
  // Hiding happens within the event, while the destruction shows only after the next step.
  LevelController::OnCubeSpawned.Raise(left);
  EXPECT_FALSE(passed->GetEntity().ActiveSelf()) << "hidden while the cube is being laid";
  runtime.Step(STEP);
  EXPECT_FALSE(passed);
  EXPECT_TRUE(keeper) << "a pickup without removal stays with its cube";
}

struct ResetCase {
  const char* name;
  friend void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }
  std::function<Collectable&(engine::Entity& cube)> place;
  bool comesBack;
};

// Fixes the pickup type inside a function with a common signature, so one table can list different
// types. The lambda's return type must be spelled out, or it would return a copy instead of a
// reference.
template <class T>
std::function<Collectable&(engine::Entity&)> Kind() {
  return [](engine::Entity& cube) -> Collectable& {
    return RunRig::Place<T>(cube, "Pickup", {0.2f, 0.25f, 0});
  };
}

class CubeResetTest : public CollectableTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(CubeResetTest, ATemplatePickupTakenInFlightComesBackAtItsStartOrIsGone) {
  engine::Ref<Collectable> pickup;
  Cube& cube = LayCube(5, [&](engine::Entity& e) { pickup = &GetParam().place(e); });
  SetMagnet(true);
  Seconds(0.5f);  // flies to the runner and is taken there
  // A taken pickup is deactivated and not destroyed, so the reference can still be followed.
  ASSERT_FALSE(pickup->GetEntity().ActiveSelf());
  // Switched off before the reset, so a pickup that comes back is not pulled away again during the
  // wait.
  SetMagnet(false);

  cube.Reset();
  Seconds(0.5f);

  ASSERT_EQ(static_cast<bool>(pickup), GetParam().comesBack);
  // For the kinds that are gone, their absence is the whole result.
  if (!pickup) return;
  EXPECT_TRUE(pickup->GetEntity().ActiveInHierarchy());
  // No target is left over from the flight, and the position is the one Kind placed it at.
  EXPECT_EQ(pickup->GetTarget(), nullptr);
  EXPECT_EQ(pickup->GetTransform().LocalPosition(), (engine::Vec3{0.2f, 0.25f, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CubeResetTest,
    ::testing::Values(ResetCase{"Coin", Kind<Coin>(), true},
                      ResetCase{"LevelCollectable", Kind<LevelCollectable>(), true},
                      ResetCase{"StoneCollectable", Kind<StoneCollectable>(), true},
                      ResetCase{"Collectable", Kind<Collectable>(), true},
                      ResetCase{"HeartCollectable", Kind<HeartCollectable>(), false},
                      ResetCase{"ShieldCollectable", Kind<ShieldCollectable>(), false},
                      ResetCase{"Artifact", Kind<Artifact>(), false}),
    CaseName());

}  // namespace
}  // namespace game::testing
