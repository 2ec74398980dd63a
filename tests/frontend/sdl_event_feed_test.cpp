/*
 * Feeds hand-made SDL events to the feed and checks what the engine's input reports after a frame.
 * A test passes its events to Frame, which gives them to the feed in order and then steps the
 * runtime, so the checks that follow read that frame's state. The tests cover touches together
 * with the mouse copies SDL makes of them, mouse buttons and the wheel, and key presses with their
 * repeats.
 */
#include "frontend/sdl_event_feed.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "case_name.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace frontend {
namespace {

// Motion and button events lie in different members of the SDL_Event union, so only the one that
// fits the type is filled. For a motion the button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    event.button.button = button;
  }
  return event;
}

// Here x and y are fractions of the window, from 0 to 1, while Mouse takes window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A window of 640 x 360 points whose drawable is 1280 x 720 pixels, as on a high-DPI screen.
class SdlEventFeedTest : public ::testing::Test {
 protected:
  SdlEventFeedTest() {
    engine::Screen::Get().width = 1280;
    engine::Screen::Get().height = 720;
    feed.SetSizes(640, 360, 1280, 720);
  }
  // Feeds the events and steps a frame; counts the presses the runtime saw in it.
  int Frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) feed.Feed(event, input);
    runtime.Step(1 / 60.f);
    // The count is not reset between frames, so Frame returns the total so far in the test. One
    // frame adds 1 at most, however many presses it was fed.
    presses += input.PointerDown() ? 1 : 0;
    return presses;
  }

  engine::Runtime runtime;
  engine::Input& input = engine::Input::Get();
  SdlEventFeed feed;
  int presses = 0;
};

TEST_F(SdlEventFeedTest, ATapPressesOnceThoughSdlCopiesItAsAMouseClick) {
  EXPECT_FALSE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID), input));
  Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
         Mouse(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(presses, 1);
  // Fractions of the window become drawable pixels from the bottom left.
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{320, 540}));
  // The finger drags the pointer; the copies of its move and release are dropped.
  Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
         Mouse(SDL_MOUSEMOTION, 600, 300, SDL_TOUCH_MOUSEID),
         Mouse(SDL_MOUSEBUTTONUP, 160, 180, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(input.PointerHeld());
  // Half of 720 is 360 from the top and so 360 from the bottom. Had the copied move to (600, 300)
  // got through, this would be (1200, 120).
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{320, 360}));
  Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(feed.Held());
}

TEST_F(SdlEventFeedTest, TheLeftButtonDragsInWindowPointsAndTheOthersPressNothing) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(presses, 0);
  // The right button's release comes while the left is down and must not end the drag.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), Mouse(SDL_MOUSEMOTION, 100, 60),
         Mouse(SDL_MOUSEBUTTONUP, 100, 60, 0, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(input.PointerHeld());
  // Two pixels to a point: x is 100 * 2 = 200, and y is 720 - 60 * 2 = 600, counted from the
  // bottom.
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{200, 600}));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // No motion event comes before this release, so the move to x = 50 * 2 = 100 checked below has
  // to come from the release itself.
  Frame({Mouse(SDL_MOUSEBUTTONUP, 50, 60), wheel});
  EXPECT_TRUE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{100, 600}));
  EXPECT_EQ(input.Scroll(), 1.5f);
}

struct KeyCase {
  const char* name;
  SDL_Keycode sdl;
  engine::Key key;
};

class SdlEventFeedKeyTest : public SdlEventFeedTest,
                            public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlEventFeedKeyTest, AKeyPressReachesTheRuntimeOnceWithoutItsRepeats) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = GetParam().sdl;
  // SDL sends a held key as further key-down events with repeat set, so the copy differs from the
  // first press in that field alone.
  SDL_Event repeat = down;
  repeat.key.repeat = 1;
  int heard = 0;
  engine::Input::OnKeyPressed.Subscribe(nullptr, [&](engine::Key key) {
    if (key == GetParam().key) ++heard;
  });
  Frame({down, repeat});
  EXPECT_TRUE(input.KeyPressed(GetParam().key));
  // A repeat alone in a later frame must not be heard either, so the count stays at 1.
  Frame({repeat});
  EXPECT_EQ(heard, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlEventFeedKeyTest,
                         ::testing::Values(KeyCase{"Up", SDLK_UP, engine::Key::Up},
                                           KeyCase{"Down", SDLK_DOWN, engine::Key::Down},
                                           KeyCase{"Escape", SDLK_ESCAPE, engine::Key::Escape},
                                           KeyCase{"PhoneBack", SDLK_AC_BACK, engine::Key::Escape},
                                           KeyCase{"KeypadEnter", SDLK_KP_ENTER,
                                                   engine::Key::Enter}),
                         game::CaseName());

}  // namespace
}  // namespace frontend
