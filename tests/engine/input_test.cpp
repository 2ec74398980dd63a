/*
 * Checks how injected pointer, key and scroll events show up in the state that a frame sees.
 * Injected events wait for the next Runtime::Step, so each test injects, steps and then reads.
 * Down, up, cancel, keys and scroll last for one frame, while a press stays held until its release
 * or cancel. Input is one shared object, and each test makes a new Runtime before using it.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/runtime.h"

namespace engine {
namespace {

TEST(InputTest, APressAndReleaseAreSeenInTheFramesTheyHappenAndHeldBetween) {
  Runtime runtime;
  Input& input = Input::Get();
  input.InjectPointerDown({10, 20});
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);

  input.InjectPointerMove({10, 80});
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.PointerPosition(), (Vec2{10, 80}));

  // Nothing is injected for this frame: the touch stays, but its phase goes from Moved to
  // Stationary.
  runtime.Step(1 / 60.f);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);

  input.InjectPointerUp({10, 90});
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  // The touch is still listed in the frame of its release and is gone one frame later.
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.PointerUp());
}

TEST(InputTest, ACanceledPressEndsWithoutARelease) {
  Runtime runtime;
  Input& input = Input::Get();
  input.InjectPointerCancel();  // nothing held: nothing to cancel
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.PointerCanceled());
  input.InjectPointerDown({10, 20});
  runtime.Step(1 / 60.f);
  input.InjectPointerCancel();
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(input.PointerCanceled());
  // A cancel takes the place of the release, so code that acts on PointerUp does not run for it.
  EXPECT_FALSE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.PointerCanceled());
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, KeysAndScrollLastOneFrameAndATapWithinOneFrameIsBothDownAndUp) {
  Runtime runtime;
  Input& input = Input::Get();
  input.InjectKey(Key::Left);
  input.InjectScroll(2);
  input.InjectPointerDown({1, 1});
  // Press and release both arrive before one step, so the frame reports down and up together and
  // never sees the pointer held.
  input.InjectPointerUp({1, 1});
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(input.KeyPressed(Key::Left));
  EXPECT_FALSE(input.KeyPressed(Key::Right));
  EXPECT_EQ(input.Scroll(), 2);
  EXPECT_TRUE(input.PointerDown() && input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  // A step without new input is enough to clear the key and the scroll; no key release is
  // injected.
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.KeyPressed(Key::Left));
  EXPECT_EQ(input.Scroll(), 0);
}

}  // namespace
}  // namespace engine
