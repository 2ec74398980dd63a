/*
 * Checks how the magnet volume switches on and off and how coins fly to its target. SetMagnet
 * raises the power-up's signal, the volume then meets the coins within its reach, and a met coin
 * holds a target and an unfollow timer while frames are stepped. The tests read the coin's
 * position, target and timer, and a touch counter tells a coin that merely stopped from one that
 * was picked up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/time_controller.h"
#include "pickups/coin.h"
#include "pickups/run_rig.h"

namespace game::testing {
namespace {

// The runner stands at the origin; its magnet target is where it stands unless a test moves it.
class MagnetTest : public ::testing::Test, public RunRig {
 protected:
  MagnetTest() {
    Interactable::OnInterract.Subscribe(nullptr,
                                        [this](Interactable&, engine::Entity&) { ++touches; });
  }
  Coin& CoinAt(float z) {
    Coin* coin = nullptr;
    // The callback runs while LayCube instantiates the cube, so the pointer is set before it is
    // dereferenced below. The cube is kept for the test that resets it.
    cube = &LayCube(z, [&](engine::Entity& e) { coin = &Place<Coin>(e, "Coin", {0, 0, 0}); });
    return *coin;
  }
  static float Z(const Coin& coin) { return coin.GetTransform().Position().z; }

  Cube* cube = nullptr;
  int touches = 0;
};

TEST_F(MagnetTest, TheVolumeIsOnExactlyWhileThePowerUpSaysSo) {
  EXPECT_FALSE(magnetCollider->Enabled());
  EXPECT_FALSE(magnet->IsActive());
  SetMagnet(true);
  EXPECT_TRUE(magnetCollider->Enabled());
  EXPECT_TRUE(magnet->IsActive());
  SetMagnet(false);
  EXPECT_FALSE(magnetCollider->Enabled());
  EXPECT_FALSE(magnet->IsActive());

  magnet->SetEnabled(false);
  SetMagnet(true);
  EXPECT_FALSE(magnetCollider->Enabled());
  EXPECT_FALSE(magnet->IsActive());
}

TEST_F(MagnetTest, ItsFieldIsShownExactlyWhileItPulls) {
  engine::Entity& field = runtime.CreateEntity("Field");
  magnet->fieldModel = &field;
  SetMagnet(true);
  EXPECT_TRUE(field.ActiveInHierarchy());
  SetMagnet(false);
  EXPECT_FALSE(field.ActiveInHierarchy());
}

struct MeetingCase {
  const char* name;
  friend void PrintTo(const MeetingCase& c, std::ostream* out) { *out << c.name; }
  float meetAgainAfter;  // seconds after the first meeting; negative: never
};

class MagnetMeetingTest : public MagnetTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(MagnetMeetingTest, ACoinFollowsForOneSecondFromTheFirstMeetingThenStops) {
  Coin& coin = CoinAt(100);
  SetMagnet(true);
  if (GetParam().meetAgainAfter >= 0) {
    // One step off and on again makes the volume meet the coin a second time, which must not
    // prolong the flight.
    Seconds(GetParam().meetAgainAfter);
    SetMagnet(false);
    Seconds(STEP);
    SetMagnet(true);
  }
  Seconds(2);

  // One second of flight covers 30 units; the tolerance is two and a half steps of it, 30 * 0.02 *
  // 2.5 = 1.5 units.
  EXPECT_NEAR(100 - Z(coin), 30, 30 * STEP * 2.5f);
  EXPECT_EQ(coin.GetTarget(), nullptr);
  EXPECT_FALSE(coin.HoldsUnfollowTimer());
  const float stoppedAt = Z(coin);
  Seconds(1);
  EXPECT_EQ(Z(coin), stoppedAt);
  EXPECT_EQ(touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Meetings, MagnetMeetingTest,
                         ::testing::Values(MeetingCase{"Once", -1},
                                           MeetingCase{"AgainHalfWay", 0.5f},
                                           MeetingCase{"AgainJustBeforeTheEnd", 0.9f}),
                         CaseName());

TEST_F(MagnetTest, AFlyingCoinStopsOnTheTargetNeverPastIt) {
  magnetTarget->GetTransform().SetLocalPosition({0, 5, 0});  // out of the runner's reach
  Coin& coin = CoinAt(3);
  SetMagnet(true);
  // Time for 15 units of flight, while the target is only about 5.8 away, so an overshoot would
  // show.
  Seconds(0.5f);
  EXPECT_TRUE(engine::Vec3::Approximately(coin.GetTransform().Position(), {0, 5, 0}))
      << coin.GetTransform().Position().y << " " << Z(coin);
  EXPECT_EQ(touches, 0);
}

TEST_F(MagnetTest, APauseStopsTheFlightAndTheTurnButNotTheUnfollowTimer) {
  Coin& coin = CoinAt(100);
  coin.rotation = {0, 40, 0};
  TimeController::PauseGame();
  SetMagnet(true);
  Seconds(0.5f);
  EXPECT_EQ(Z(coin), 100);
  EXPECT_EQ(coin.GetTransform().LocalEulerAngles().y, 0);

  TimeController::ResumeGame();
  Seconds(1.5f);
  // Half of the timer's second ran out during the pause, which leaves 0.5 s of flight, or 15
  // units. The turn has no such limit and runs for the whole 1.5 s at 40 degrees a second, giving
  // 60.
  EXPECT_NEAR(100 - Z(coin), 15, 30 * STEP * 2.5f);
  EXPECT_NEAR(coin.GetTransform().LocalEulerAngles().y, 60, 40 * STEP * 2.5f);
}

TEST_F(MagnetTest, ATimerCutShortByAPickupStaysHeldAndTheCoinThenFollowsUntilTakenOrReset) {
  Coin& coin = CoinAt(5);
  SetMagnet(true);
  Seconds(0.5f);
  ASSERT_EQ(touches, 1);
  ASSERT_FALSE(coin.GetEntity().ActiveSelf());
  Seconds(2);
  EXPECT_TRUE(coin.HoldsUnfollowTimer());

  // Far enough that the coin cannot arrive within the next two seconds, yet still inside the
  // magnet's radius of 200.
  runner->GetTransform().SetPosition({0, 0, -100});
  cube->Reset();
  EXPECT_EQ(coin.GetTarget(), nullptr);
  EXPECT_EQ(Z(coin), 5);
  Seconds(2);  // attracted again at once: the magnet is still on

  EXPECT_EQ(coin.GetTarget(), magnetTarget);
  // Two seconds of flight, 60 units, where a fresh coin would stop after 30: the timer still held
  // from before no longer ends the follow.
  EXPECT_NEAR(5 - Z(coin), 60, 30 * STEP * 2.5f);
  EXPECT_TRUE(coin.HoldsUnfollowTimer());
}

}  // namespace
}  // namespace game::testing
