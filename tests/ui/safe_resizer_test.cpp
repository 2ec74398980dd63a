/*
 * Checks that the resizer turns the screen's safe area into anchors given as fractions of the
 * canvas. It fits the panel on its first frame and afterwards only when ResetSize is called. Each
 * test sets the shared screen, adds the component, steps a frame and reads the panel's rectangle.
 */
#include "ui/safe_resizer.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace game {
namespace {

// A panel that fills its canvas, fitted to the safe area on its first frame.
class SafeResizerTest : public ::testing::Test {
 protected:
  SafeResizerTest() { panel.AddComponent<engine::RectTransform>().Stretch(); }
  // The screen is shared by all tests in the process, so a test calls this before the frame that
  // fits the panel.
  void UseScreen(int width, int height, engine::SafeInsets insets) {
    engine::Screen& screen = engine::Screen::Get();
    screen.width = width;
    screen.height = height;
    screen.safeInsets = insets;
  }
  engine::RectTransform& Rect() const { return *panel.GetComponent<engine::RectTransform>(); }

  engine::Runtime runtime;
  engine::Entity& canvasEntity = runtime.CreateEntity("Canvas");
  engine::Canvas& canvas = canvasEntity.AddComponent<engine::Canvas>();
  engine::Entity& panel = canvasEntity.CreateChild("SafePanel");
};

struct ScreenCase {
  const char* name;
  int width, height;
  engine::SafeInsets insets;
  engine::Vec2 anchorMin, anchorMax;
};

class SafeAnchorsTest : public SafeResizerTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SafeAnchorsTest, AnchorsAreTheSafeAreaAsFractionsOfTheCanvasAndThePanelCoversIt) {
  const ScreenCase& c = GetParam();
  UseScreen(c.width, c.height, c.insets);
  auto& resizer = panel.AddComponent<SafeResizer>();
  resizer.canvas = &canvas;
  runtime.Step(1 / 60.f);

  EXPECT_EQ(resizer.thisRect.Get(), &Rect());
  EXPECT_NEAR(Rect().anchorMin.x, c.anchorMin.x, 1e-4);
  EXPECT_NEAR(Rect().anchorMin.y, c.anchorMin.y, 1e-4);
  EXPECT_NEAR(Rect().anchorMax.x, c.anchorMax.x, 1e-4);
  EXPECT_NEAR(Rect().anchorMax.y, c.anchorMax.y, 1e-4);
  // Right anchors alone do not prove the fit, as offsets could still move the edges. The final
  // rectangle is therefore compared too, to within half a pixel.
  const engine::Rect onScreen = Rect().ScreenRect(), safe = engine::Screen::Get().SafeArea();
  EXPECT_NEAR(onScreen.x, safe.x, 0.5);
  EXPECT_NEAR(onScreen.y, safe.y, 0.5);
  EXPECT_NEAR(onScreen.width, safe.width, 0.5);
  EXPECT_NEAR(onScreen.height, safe.height, 0.5);
}

// The fractions are inset over canvas size: 100 / 2340 = 0.042735 at the bottom, 1 - 0.042735 =
// 0.957265 at the top, and 120 / 2340 = 0.051282 for the notch on the left.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAnchorsTest,
    ::testing::Values(
        ScreenCase{"PhoneWithNotch", 1080, 2340, {0, 100, 0, 100}, {0, 0.042735f}, {1, 0.957265f}},
        ScreenCase{"Desktop", 1280, 720, {}, {0, 0}, {1, 1}},
        ScreenCase{"LandscapeNotchLeft", 2340, 1080, {120, 0, 0, 0}, {0.051282f, 0}, {1, 1}}),
    CaseName{});

TEST_F(SafeResizerTest, ResetSizeFollowsAChangedSafeAreaAndTakesTheCanvasItLivesIn) {
  UseScreen(1080, 2340, {});
  panel.AddComponent<SafeResizer>();  // no canvas given
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(Rect().anchorMin.y, 0);

  // The fourth inset is the top one. 234 is a tenth of 2340, so the upper anchor drops from 1 to
  // 0.9 once the fit is redone.
  engine::Screen::Get().safeInsets = {0, 0, 0, 234};
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(Rect().anchorMax.y, 1) << "only on its first frame, unless asked";
  panel.GetComponent<SafeResizer>()->ResetSize();
  EXPECT_FLOAT_EQ(Rect().anchorMax.y, 0.9f);
}

TEST_F(SafeResizerTest, AScreenWithNoAreaKeepsTheLastFit) {
  UseScreen(1080, 2340, {0, 100, 0, 100});
  auto& resizer = panel.AddComponent<SafeResizer>();
  runtime.Step(1 / 60.f);
  // Copied by value, because Rect() gives the live transform that ResetSize works on.
  const engine::Vec2 fitted = Rect().anchorMin;
  // No fraction can be taken of a zero width or height, so ResetSize must leave the anchors as
  // they are.
  UseScreen(0, 0, {0, 100, 0, 100});
  resizer.ResetSize();
  EXPECT_FLOAT_EQ(Rect().anchorMin.y, fitted.y);
  EXPECT_FLOAT_EQ(Rect().anchorMax.x, 1);
}

}  // namespace
}  // namespace game
