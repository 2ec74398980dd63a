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
  // A second finger is not a second pointer, and the copy of the first's release is dropped.
  Frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
         Mouse(SDL_MOUSEBUTTONUP, 160, 180, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(engine::Input::Get().PointerPosition(), (engine::Vec2{320, 360}));
  Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  EXPECT_TRUE(engine::Input::Get().PointerUp());
  EXPECT_FALSE(engine::Input::Get().PointerHeld());
}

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
