#include <gtest/gtest.h>

#include <SDL.h>

#include "case_name.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/pointer_feed.h"

namespace frontend {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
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
    event.button.button = SDL_BUTTON_LEFT;
  }
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A window of 640 x 360 points whose drawable is 1280 x 720 pixels, as on a high-DPI screen.
class PointerFeedTest : public ::testing::Test {
 protected:
  PointerFeedTest() {
    engine::Screen::Get().width = 1280;
    engine::Screen::Get().height = 720;
    feed.SetSizes(640, 360, 1280, 720);
  }
  // Feeds the events and steps a frame; counts the presses the runtime saw in it.
  int Frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) feed.Feed(event, engine::Input::Get());
    runtime.Step(1 / 60.f);
    presses += engine::Input::Get().PointerDown() ? 1 : 0;
    return presses;
  }

  engine::Runtime runtime;
  PointerFeed feed;
  int presses = 0;
};

TEST_F(PointerFeedTest, ATapPressesOnceThoughSdlCopiesItAsAMouseClick) {
  Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
         Mouse(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(engine::Input::Get().PointerHeld());
  // Drawable pixels from the bottom left.
  EXPECT_EQ(engine::Input::Get().PointerPosition(), (engine::Vec2{320, 540}));
  // The finger drags the pointer, and the copy of its release is dropped.
  Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
         Mouse(SDL_MOUSEBUTTONUP, 160, 180, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(engine::Input::Get().PointerHeld());
  EXPECT_EQ(engine::Input::Get().PointerPosition(), (engine::Vec2{320, 360}));
  Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(engine::Input::Get().PointerUp());
  EXPECT_FALSE(engine::Input::Get().PointerHeld());
}

// A pinch would otherwise drag the camera with its first finger.
TEST_F(PointerFeedTest, ASecondFingerCancelsThePointerWhereItWasUntilEveryFingerIsUp) {
  const engine::Input& input = engine::Input::Get();
  Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f)});
  Frame({Finger(SDL_FINGERMOTION, 7, 0.3f, 0.25f)});
  Frame({Finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f)});
  EXPECT_TRUE(input.PointerCanceled()) << "a pinch is no release: it clicks and taps nothing";
  EXPECT_FALSE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(feed.Held());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{384, 540}));
  // Neither finger moves the pointer while the pinch lasts, nor the one left after the other
  // lifts, nor a third; and nothing presses again.
  Frame({Finger(SDL_FINGERMOTION, 7, 0.1f, 0.25f), Finger(SDL_FINGERMOTION, 8, 0.9f, 0.75f)});
  Frame({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.1f), Finger(SDL_FINGERUP, 8, 0.9f, 0.75f)});
  Frame({Finger(SDL_FINGERMOTION, 7, 0.2f, 0.6f), Finger(SDL_FINGERUP, 9, 0.5f, 0.1f)});
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{384, 540}));
  EXPECT_EQ(input.Touches().size(), 0u);
  Frame({Finger(SDL_FINGERUP, 7, 0.2f, 0.6f)});
  EXPECT_FALSE(input.PointerUp()) << "let go once, when the pinch began";
  // With every finger up, the next one is the pointer again.
  Frame({Finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f)});
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(feed.Held());
}

TEST_F(PointerFeedTest, FingersLiftedWhileFocusWasAwayLeaveNoPinchBehind) {
  Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f)});
  feed.Release(engine::Input::Get());  // the window lost focus; the fingers' ups never come
  Frame({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(engine::Input::Get().PointerHeld());
  Frame({Finger(SDL_FINGERMOTION, 9, 0.5f, 0.25f)});
  EXPECT_EQ(engine::Input::Get().PointerPosition(), (engine::Vec2{640, 540}));
  EXPECT_EQ(engine::Input::Get().Scroll(), 0.f);
}

struct PinchCase {
  const char* name;
  engine::Vec2 firstFrom, firstTo, secondFrom, secondTo;  // fractions of the window, y down
  float notches;
};

class PinchTest : public PointerFeedTest, public ::testing::WithParamInterface<PinchCase> {};

// Fingers apart scroll as the wheel pushed away does; half the screen's diagonal is 5 notches.
TEST_P(PinchTest, ThePinchScrollsByHowFarTheFingersSpreadOrClose) {
  const PinchCase& pinch = GetParam();
  Frame({Finger(SDL_FINGERDOWN, 1, pinch.firstFrom.x, pinch.firstFrom.y),
         Finger(SDL_FINGERDOWN, 2, pinch.secondFrom.x, pinch.secondFrom.y)});
  EXPECT_EQ(engine::Input::Get().Scroll(), 0.f);
  // Each finger's move in two steps, so the frame's scroll is what they add up to.
  const engine::Vec2 firstMid = (pinch.firstFrom + pinch.firstTo) * 0.5f;
  const engine::Vec2 secondMid = (pinch.secondFrom + pinch.secondTo) * 0.5f;
  Frame({Finger(SDL_FINGERMOTION, 1, firstMid.x, firstMid.y),
         Finger(SDL_FINGERMOTION, 2, secondMid.x, secondMid.y),
         Finger(SDL_FINGERMOTION, 1, pinch.firstTo.x, pinch.firstTo.y),
         Finger(SDL_FINGERMOTION, 2, pinch.secondTo.x, pinch.secondTo.y)});
  EXPECT_NEAR(engine::Input::Get().Scroll(), pinch.notches, 1e-3f);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(engine::Input::Get().PointerHeld());
  Frame({});
  EXPECT_EQ(engine::Input::Get().Scroll(), 0.f) << "still fingers scroll no more";
}

INSTANTIATE_TEST_SUITE_P(
    Pinches, PinchTest,
    ::testing::Values(
        PinchCase{"ApartByHalfTheScreen", {0.25f, 0.25f}, {0, 0}, {0.75f, 0.75f}, {1, 1}, 5},
        PinchCase{"TogetherByHalfTheScreen", {0, 0}, {0.25f, 0.25f}, {1, 1}, {0.75f, 0.75f}, -5},
        PinchCase{"OneFingerHalfWayIn",
                  {0.25f, 0.25f},
                  {0.5f, 0.5f},
                  {0.75f, 0.75f},
                  {0.75f, 0.75f},
                  -2.5f},
        PinchCase{"BothSlidingTogetherAsAPan",
                  {0.2f, 0.5f},
                  {0.4f, 0.3f},
                  {0.6f, 0.5f},
                  {0.8f, 0.3f},
                  0}),
    game::CaseName());

TEST_F(PointerFeedTest, AMouseDragIsThePointerInDrawablePixelsAndLetsGoWhenFocusIsLost) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  Frame({Mouse(SDL_MOUSEMOTION, 100, 60)});
  EXPECT_EQ(engine::Input::Get().PointerPosition(), (engine::Vec2{200, 600}));
  ASSERT_EQ(engine::Input::Get().TouchCount(), 1);
  EXPECT_EQ(engine::Input::Get().Touches()[0].phase, engine::TouchPhase::Moved);
  // A finger while the mouse holds the pointer changes nothing.
  Frame({Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f)});
  EXPECT_EQ(presses, 1);
  feed.Release(engine::Input::Get());
  Frame({});
  EXPECT_TRUE(engine::Input::Get().PointerUp());
  EXPECT_FALSE(feed.Held());
}

// The press goes to the button under it; the cube input asks whether the pointer is over a
// widget and leaves such presses alone.
TEST_F(PointerFeedTest, APressOnAWidgetReachesItAndIsKnownToBeOverTheInterface) {
  engine::Entity& canvas = runtime.CreateEntity("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  engine::Entity& widget = canvas.CreateChild("button");
  auto& layout = widget.AddComponent<engine::RectTransform>();
  layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
  layout.anchoredPosition = {0, 0};
  layout.sizeDelta = {300, 300};  // canvas units: 200 x 200 drawable pixels at the bottom left
  widget.AddComponent<engine::Image>();
  int clicks = 0;
  widget.AddComponent<engine::Button>().onClick.AddListener(nullptr, [&] { ++clicks; });

  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 50, 320)});  // pixels (100, 80)
  EXPECT_TRUE(engine::Input::Get().PointerOverUI());
  Frame({Mouse(SDL_MOUSEBUTTONUP, 50, 320)});
  EXPECT_EQ(clicks, 1);
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 400, 100)});
  EXPECT_FALSE(engine::Input::Get().PointerOverUI());
}

struct KeyCase {
  const char* name;
  SDL_Keycode sdl;
  engine::Key key;
};

class PointerFeedKeyTest : public PointerFeedTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PointerFeedKeyTest, AKeyPressReachesTheRuntimeOnceWithoutItsRepeats) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = GetParam().sdl;
  SDL_Event repeat = down;
  repeat.key.repeat = 1;
  int heard = 0;
  engine::Input::OnKeyPressed.Subscribe(nullptr, [&](engine::Key key) {
    if (key == GetParam().key) ++heard;
  });
  Frame({down, repeat});
  EXPECT_TRUE(engine::Input::Get().KeyPressed(GetParam().key));
  Frame({repeat});
  EXPECT_EQ(heard, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, PointerFeedKeyTest,
                         ::testing::Values(KeyCase{"Up", SDLK_UP, engine::Key::Up},
                                           KeyCase{"Down", SDLK_DOWN, engine::Key::Down},
                                           KeyCase{"Escape", SDLK_ESCAPE, engine::Key::Escape},
                                           KeyCase{"PhoneBack", SDLK_AC_BACK, engine::Key::Escape}),
                         game::CaseName());

}  // namespace
}  // namespace frontend
