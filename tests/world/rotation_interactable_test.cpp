/*
 * Checks when a rotation interactable turns its door, holds its camera and hides the door, after a
 * live interaction and after a load with a saved record. Flags, hooks and saved data are set
 * before Visit, because the scene is built from them at that point.
 */
#include "world/rotation_interactable.h"

#include <gtest/gtest.h>

#include "core/world_save_data.h"
#include "rotation_fixture.h"

namespace game::testing {
namespace {

using RotationInteractableTest = RotationTest<RotationInteractable>;

TEST_F(RotationInteractableTest, CreationFindsTheBrainAndItsOwnCameraAndSwitchesTheCameraOff) {
  Visit();
  EXPECT_EQ(interactable->brain.Get(), brain);
  EXPECT_EQ(interactable->vCam.Get(), vCam);
  EXPECT_FALSE(vCam->Enabled());
}

TEST_F(RotationInteractableTest, AReloadShowsAUsedOneTurnedAtOnceAndHidesItHalfASecondLater) {
  removeAfter = true;
  // The record's key joins the area's key and the interactable's key with an underscore.
  WorldSaveData::SetInteractableData("north_gate", {InteractableState::USED, 1});
  Visit();
  EXPECT_TRUE(Turned());
  Seconds(0.4f);
  EXPECT_TRUE(Door().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(Door().ActiveSelf());
}

TEST_F(RotationInteractableTest, AReloadWithoutRemovalKeepsTheTurnedObject) {
  WorldSaveData::SetInteractableData("north_gate", {InteractableState::USED, 1});
  Visit();
  Seconds(1);
  EXPECT_TRUE(Turned());
  EXPECT_TRUE(Door().ActiveSelf());
}

// The camera is brought over first; the turn waits for its blend to end, and the camera goes
// back half a second after the turn.
TEST_F(RotationInteractableTest, TheInteractionTurnsOnceTheCameraHasArrivedThenLetsTheCameraGo) {
  Visit();
  interactable->Interact();
  EXPECT_TRUE(vCam->Enabled());
  Seconds(0.5f);
  EXPECT_TRUE(brain->IsBlending());
  Seconds(0.5f);  // the blend ends about now
  EXPECT_TRUE(Unturned());
  Seconds(0.5f);
  EXPECT_FALSE(Turned());
  EXPECT_FALSE(Unturned());
  Seconds(1);
  EXPECT_TRUE(Turned());
  // The clock reads 2.5 seconds: about one for the blend, one for the turn, and nearly all of the
  // half second before the camera goes.
  EXPECT_TRUE(vCam->Enabled());
  Seconds(0.5f);
  EXPECT_FALSE(vCam->Enabled());
  EXPECT_TRUE(Door().ActiveSelf());
}

TEST_F(RotationInteractableTest, WithoutCamerasTheTurnStartsAfterAQuarterSecond) {
  onBuild = [this](engine::Entity&) {
    vCam->GetEntity().SetActive(false);
    brain->GetEntity().SetActive(false);
  };
  removeAfter = true;
  Visit();
  EXPECT_EQ(interactable->vCam.Get(), nullptr);
  interactable->Interact();
  Seconds(0.2f);
  EXPECT_TRUE(Unturned());
  // 1.3 seconds in, the 0.25 wait and the one-second turn are over; hiding is due near 1.75 and
  // checked at 1.8.
  Seconds(1.1f);
  EXPECT_TRUE(Turned());
  Seconds(0.5f);
  EXPECT_FALSE(Door().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
