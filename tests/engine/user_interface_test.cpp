/*
 * Drives the widget system the way a player would: tests build canvases and widgets, inject
 * pointer events, step the runtime and look at rectangles, hits, clicks and slider values. An
 * injected event is followed by a step before its effect is checked, while layout and raycast
 * queries are read directly. Screen, Input and UserInterface are shared single objects reached
 * through Get(), whereas the entities belong to each test's own Runtime. Expected rectangles are
 * in canvas units, which match pixels while the screen is 1920 x 1080; tests that resize the
 * screen must convert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/slider.h"
#include "engine/stack_layout.h"
#include "engine/text.h"
#include "engine/user_interface.h"

namespace engine {
namespace {

// Widgets are placed by their lower left corner in canvas units; the screen is the reference
// size, so a unit is a pixel.
class WidgetTest : public ::testing::Test {
 protected:
  // Some tests resize the shared Screen, so the reference size is put back before each test; a
  // size left over from an earlier one would shift the pixel positions used here.
  WidgetTest() {
    Screen::Get().width = 1920;
    Screen::Get().height = 1080;
  }

  Entity& MakeCanvas(const std::string& name, int sortOrder) {
    Entity& entity = runtime.CreateEntity(name);
    entity.AddComponent<Canvas>().sortOrder = sortOrder;
    entity.AddComponent<RectTransform>();
    return entity;
  }
  static Entity& MakeWidget(Entity& parent, const std::string& name, Rect rect) {
    Entity& entity = parent.CreateChild(name);
    auto& layout = entity.AddComponent<RectTransform>();
    // With both anchors and the pivot in the lower left corner, the position is a plain offset
    // from the parent's corner and sizeDelta is the size itself: {10, 10, 20, 20} inside a parent
    // at x 300 begins at x 310.
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.anchoredPosition = {rect.x, rect.y};
    layout.sizeDelta = {rect.width, rect.height};
    entity.AddComponent<Image>();
    return entity;
  }
  Button& MakeButton(Entity& parent, const std::string& name, Rect rect, int* clicks) {
    Button& button = MakeWidget(parent, name, rect).AddComponent<Button>();
    button.onClick.AddListener(nullptr, [clicks] { ++*clicks; });
    return button;
  }

  // Runs one frame after injecting, so the press has been handled by the time this returns.
  // Release does the same, which keeps the two ends of a tap in separate frames.
  void Press(Vec2 at) {
    Input::Get().InjectPointerDown(at);
    runtime.Step(1 / 60.f);
  }
  void Release(Vec2 at) {
    Input::Get().InjectPointerUp(at);
    runtime.Step(1 / 60.f);
  }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }
  // Asks for the topmost target straight away, without a frame, so a change made to a widget just
  // before is already expected to count.
  Entity* HitAt(Vec2 at) { return UserInterface::Get().Raycast(at); }

  Runtime runtime;
};

// One row of layout settings and the rectangle they must give, in canvas units with x and y at the
// lower left corner.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec3 scale;
  Rect expected;
};

class RectLayoutTest : public WidgetTest, public ::testing::WithParamInterface<LayoutCase> {};

// The parent spans (100, 200) to (500, 400) in canvas units.
TEST_P(RectLayoutTest, AWidgetResolvesAgainstItsParent) {
  const LayoutCase& c = GetParam();
  Entity& parent = MakeWidget(MakeCanvas("canvas", 0), "parent", {100, 200, 400, 200});
  Entity& child = parent.CreateChild("child");
  auto& rect = child.AddComponent<RectTransform>();
  rect.anchorMin = c.anchorMin;
  rect.anchorMax = c.anchorMax;
  rect.pivot = c.pivot;
  rect.anchoredPosition = c.anchoredPosition;
  rect.sizeDelta = c.sizeDelta;
  child.GetTransform().SetLocalScale(c.scale);
  Rect got = rect.CanvasRect();
  EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(got.width, c.expected.width, 1e-3f);
  EXPECT_NEAR(got.height, c.expected.height, 1e-3f);
}

// The anchors pick a point or span of the parent, sizeDelta is added to that span, and the pivot
// is the point of the child that lands there, shifted by anchoredPosition. For TopRightCornerPivot
// the anchor is (500, 400), the shift makes it (490, 390), and taking off the 50 x 50 size leaves
// (440, 340). For StretchedWithInsets the span is 400 x 200, less 20 and 40 is 380 x 160, centred
// in the parent from (110, 220).
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest,
                         ::testing::Values(LayoutCase{"CentredFixedSize",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {},
                                                      {100, 50},
                                                      {1, 1, 1},
                                                      {250, 275, 100, 50}},
                                           LayoutCase{"StretchedWithInsets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {},
                                                      {-20, -40},
                                                      {1, 1, 1},
                                                      {110, 220, 380, 160}},
                                           LayoutCase{"TopRightCornerPivot",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {50, 50},
                                                      {1, 1, 1},
                                                      {440, 340, 50, 50}},
                                           LayoutCase{"StretchedAcrossOnly",
                                                      {0, .5f},
                                                      {1, .5f},
                                                      {.5f, 0},
                                                      {0, 20},
                                                      {0, 30},
                                                      {1, 1, 1},
                                                      {100, 320, 400, 30}},
                                           LayoutCase{"HalfScaleAboutItsPivot",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {},
                                                      {100, 100},
                                                      {.5f, .5f, 1},
                                                      {275, 275, 50, 50}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct ScreenCase {
  int width, height;
  Vec2 canvasSize;
  float pixelsPerUnit;
};

TEST_F(WidgetTest, TheCanvasPutsTheReferenceHeightAcrossTheShorterSideOfAnyScreen) {
  Entity& canvasEntity = MakeCanvas("canvas", 0);
  const Canvas& canvas = *canvasEntity.GetComponent<Canvas>();
  const auto& widget = *MakeWidget(canvasEntity, "w", {0, 0, 96, 54}).GetComponent<RectTransform>();
  // One unit is the shorter side over 1080, in pixels. For 1024 x 768 that is 768 / 1080, about
  // 0.711, so the longer side measures 1024 / 0.711 = 1440 units.
  for (const ScreenCase& c : {ScreenCase{960, 540, {1920, 1080}, 0.5f},
                              ScreenCase{2400, 1080, {2400, 1080}, 1},            // a longer phone
                              ScreenCase{720, 1280, {1080, 1920}, 720 / 1080.f},  // held upright
                              ScreenCase{1024, 768, {1440, 1080}, 768 / 1080.f}}) {
    // The canvas and widget were made before the loop and no frame is run here, so their sizes
    // must follow Screen at the moment they are read.
    Screen::Get().width = c.width;
    Screen::Get().height = c.height;
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.01f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.pixelsPerUnit);
    // Text and touch targets are as many pixels tall whichever way the screen is held.
    EXPECT_NEAR(widget.ScreenRect().height, 54 * c.pixelsPerUnit, 1e-3f);
  }
}

TEST_F(WidgetTest, AFittedWidgetStaysWholeInsideItsParent) {
  Screen::Get().width = 720;  // held upright: the canvas is 1080 x 1920 units
  Screen::Get().height = 1280;
  Entity& canvas = MakeCanvas("canvas", 0);
  struct Case {
    Vec2 anchor, size;
    Rect expected;
  };
  // With a margin of 40 the room is 1000 x 1840 units. The first panel is scaled by 1000 / 1100,
  // which takes its height from 800 to 8000 / 11, about 727. The second is centred at 0.12 * 1080
  // = 129.6, so its left edge would be at -20.4 and moves to 40; its top at 1869 is within 1880
  // and stays.
  for (const Case& c : {
           // Too wide: scaled down about its centre to the room less the margins.
           Case{{0.5f, 0.5f}, {1100, 800}, {40, 960 - 400 * 1000 / 1100.f, 1000, 8000 / 11.f}},
           // Whole in size but reaching off the left edge: moved in.
           Case{{0.12f, 0.95f}, {300, 90}, {40, 1824 - 45, 300, 90}},
           // Inside already: left as it is.
           Case{{0.5f, 0.5f}, {400, 100}, {340, 910, 400, 100}},
       }) {
    Entity& panel = canvas.CreateChild("panel");
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchored(c.anchor, c.size);
    rect.fitMargin = 40;
    const Rect got = rect.CanvasRect();
    SCOPED_TRACE(std::to_string(c.size.x) + " wide at " + std::to_string(c.anchor.x));
    EXPECT_NEAR(got.x, c.expected.x, 1e-2f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-2f);
    EXPECT_NEAR(got.width, c.expected.width, 1e-2f);
    EXPECT_NEAR(got.height, c.expected.height, 1e-2f);
    EXPECT_EQ(rect.Size(), c.size);  // what children anchor to is unchanged
    panel.SetActive(false);
  }
}

TEST_F(WidgetTest, ATapFindsAButtonWhereItsShrunkPanelDrawsIt) {
  Screen::Get().width = 720;
  Screen::Get().height = 1280;
  // A panel too wide for the upright screen, placed from the left edge.
  Entity& panel = MakeWidget(MakeCanvas("canvas", 0), "panel", {0, 0, 1200, 400});
  panel.GetComponent<RectTransform>()->fitMargin = 40;
  int clicks = 0;
  // The panel shrinks by 1000 / 1200 and spans 40 to 1040 units, so the button's 1000 to 1200 is
  // drawn at about 873 to 1040 units, or 582 to 693 pixels at 2/3 pixel per unit. Unshrunk it
  // would reach pixel 800, off the screen.
  Button& button = MakeButton(panel, "ok", {1000, 0, 200, 100}, &clicks);
  const Rect drawn = button.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_LE(drawn.x + drawn.width, 720);
  EXPECT_EQ(HitAt(drawn.Center()), &button.GetEntity());
  Tap(drawn.Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SetSizeHoldsForStretchedAnchorsToo) {
  Entity& parent = MakeWidget(MakeCanvas("canvas", 0), "parent", {0, 0, 400, 200});
  auto& rect = parent.CreateChild("child").AddComponent<RectTransform>();
  rect.Stretch(10);
  EXPECT_EQ(rect.Size(), (Vec2{380, 180}));
  // On stretched anchors sizeDelta is a difference from the parent's size, so storing 100 x 50
  // there directly would give 500 x 250.
  rect.SetSize({100, 50});
  EXPECT_EQ(rect.Size(), (Vec2{100, 50}));
}

TEST_F(WidgetTest, AStackLinesUpItsActiveChildrenWheneverTheyChange) {
  Entity& canvas = MakeCanvas("Canvas", 0);
  Entity& row = MakeWidget(canvas, "Row", {460, 440, 1000, 200});
  auto& stack = row.AddComponent<StackLayout>();
  stack.spacing = 10;
  for (float width : {100.f, 200.f, 100.f}) MakeWidget(row, "Item", {0, 0, width, 80});
  auto centreX = [&](int i) {
    return row.GetChild(i).GetComponent<RectTransform>()->CanvasRect().Center().x;
  };
  // The items were all made at x 0 of the row, and the step gives the stack its chance to place
  // them. The widths 100 + 200 + 100 and two gaps of 10 make 420, so the line begins at 750 and
  // the first centre is 800.
  runtime.Step(1 / 60.f);
  // 420 units wide in all, centred on the row's middle at x 960.
  EXPECT_FLOAT_EQ(centreX(0), 960 - 160);
  EXPECT_FLOAT_EQ(centreX(1), 960);
  EXPECT_FLOAT_EQ(centreX(2), 960 + 160);

  row.GetChild(1).SetActive(false);
  runtime.Step(1 / 60.f);
  // Without the middle item and its gap the line is 210 wide, from 855 to 1065. Child indexes
  // still count the inactive one, so the last item remains child 2.
  EXPECT_FLOAT_EQ(centreX(0), 960 - 55);
  EXPECT_FLOAT_EQ(centreX(2), 960 + 55);

  // A column hangs from the top edge.
  stack.direction = StackLayout::Direction::Column;
  // Arrange applies the new direction at once, without waiting for a frame. The second active item
  // hangs 80 + 10 units below the first.
  stack.Arrange();
  const Rect first = row.GetChild(0).GetComponent<RectTransform>()->CanvasRect();
  const Rect third = row.GetChild(2).GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(first.y + first.height, 640);
  EXPECT_FLOAT_EQ(third.y + third.height, 640 - 90);
}

TEST_F(WidgetTest, AWrappingRowBreaksIntoCentredLinesWhenItNarrows) {
  Entity& canvas = MakeCanvas("Canvas", 0);
  Entity& row = MakeWidget(canvas, "Row", {460, 440, 1000, 200});
  auto& stack = row.AddComponent<StackLayout>();
  stack.spacing = 30;
  stack.wrap = true;
  for (int i = 0; i < 3; ++i) MakeWidget(row, "Item", {0, 0, 400, 100});
  auto centre = [&](int i) {
    return row.GetChild(i).GetComponent<RectTransform>()->CanvasRect().Center();
  };
  // Two items and a gap take 830 of the 1000 units, while three would take 1260. Each centre is
  // half an item and half a gap from the middle, 200 + 15 across and 50 + 15 between lines.
  runtime.Step(1 / 60.f);
  // Two fit across 1000 units; the third goes on a line below, the two lines centred on the row.
  EXPECT_FLOAT_EQ(centre(0).x, 960 - 215);
  EXPECT_FLOAT_EQ(centre(1).x, 960 + 215);
  EXPECT_FLOAT_EQ(centre(2).x, 960);
  EXPECT_FLOAT_EQ(centre(0).y, 540 + 65);
  EXPECT_FLOAT_EQ(centre(2).y, 540 - 65);

  // Widened, say when the phone is turned, it is one line again by the next frame.
  row.GetComponent<RectTransform>()->sizeDelta.x = 1400;
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(centre(0).x, 1160 - 430);  // the row now spans 460 to 1860
  EXPECT_FLOAT_EQ(centre(2).x, 1160 + 430);
  EXPECT_FLOAT_EQ(centre(2).y, 540);
}

TEST_F(WidgetTest, TheTopmostTargetTakesThePress) {
  Entity& low = MakeCanvas("low", 0);
  Entity& high = MakeCanvas("high", 5);
  // Created after the higher canvas, and still below it.
  Entity& later = MakeCanvas("later", 0);
  Entity& lowWidget = MakeWidget(low, "lowWidget", {0, 0, 100, 100});
  Entity& highWidget = MakeWidget(high, "highWidget", {50, 50, 100, 100});
  MakeWidget(later, "laterWidget", {50, 50, 100, 100});
  Entity& first = MakeWidget(low, "first", {300, 0, 100, 100});
  Entity& second = MakeWidget(low, "second", {350, 0, 100, 100});
  Entity& child = MakeWidget(first, "child", {10, 10, 20, 20});  // relative to first

  EXPECT_EQ(HitAt({60, 60}), &highWidget) << "a higher sort order is above";
  EXPECT_EQ(HitAt({10, 10}), &lowWidget);
  EXPECT_EQ(HitAt({360, 10}), &second) << "the later sibling is above";
  EXPECT_EQ(HitAt({315, 15}), &child) << "a child is above its parent";
  EXPECT_EQ(HitAt({1000, 1000}), nullptr);

  highWidget.SetActive(false);
  // lowWidget and laterWidget remain under the point with equal sort orders; the check does not
  // settle which of them wins.
  EXPECT_NE(HitAt({60, 60}), &highWidget) << "inactive widgets take nothing";
  later.GetComponent<Canvas>()->sortOrder = 9;
  EXPECT_EQ(HitAt({60, 60})->name, "laterWidget") << "sort orders are read at the press";
  later.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(HitAt({60, 60}), &lowWidget) << "a group that does not block lets presses through";
  lowWidget.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitAt({10, 10}), nullptr);
}

TEST_F(WidgetTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
  Entity& canvas = MakeCanvas("canvas", 0);
  int clicks = 0, otherClicks = 0;
  Button& button = MakeButton(canvas, "button", {0, 0, 100, 100}, &clicks);
  MakeButton(canvas, "other", {200, 0, 100, 100}, &otherClicks);
  // A label on the button passes its presses on to it.
  Entity& label = MakeWidget(button.GetEntity(), "label", {10, 10, 50, 20});
  label.AddComponent<Text>().text = "PLAY";
  // Switching off the label's own Image leaves its Text as the graphic over the button, and the
  // tap at (20, 15) lands inside the label.
  label.GetComponent<Image>()->SetEnabled(false);

  Tap({20, 15});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UserInterface::Get().SelectedButton(), &button);

  Press({50, 50});
  EXPECT_EQ(UserInterface::Get().PressedButton(), &button);
  // x 250 is on the other button, which was not the one pressed, so neither counts a click.
  Release({250, 50});
  EXPECT_EQ(clicks, 1) << "released over another button";
  EXPECT_EQ(otherClicks, 0);
  Press({50, 50});
  Input::Get().InjectPointerMove({500, 500});
  runtime.Step(1 / 60.f);
  Release({50, 50});
  EXPECT_EQ(clicks, 2) << "leaving and coming back before the release still clicks";
  // A press a second finger turned into a pinch clicks nothing, then or at the lift.
  Press({50, 50});
  // After the cancel the button is no longer held, so the later release has no press to complete.
  Input::Get().InjectPointerCancel();
  runtime.Step(1 / 60.f);
  EXPECT_EQ(UserInterface::Get().PressedButton(), nullptr);
  Release({50, 50});
  EXPECT_EQ(clicks, 2);

  Tap({800, 800});
  EXPECT_EQ(UserInterface::Get().SelectedButton(), nullptr) << "a press elsewhere clears it";
}

TEST_F(WidgetTest, AButtonThatIsNotInteractableIgnoresPressesAndStillCoversWhatIsBehind) {
  Entity& canvas = MakeCanvas("canvas", 0);
  int behindClicks = 0, clicks = 0;
  MakeButton(canvas, "behind", {0, 0, 100, 100}, &behindClicks);
  Entity& panel = MakeWidget(canvas, "panel", {0, 0, 100, 100});
  Button& button = MakeButton(panel, "button", {0, 0, 100, 100}, &clicks);

  // The first tap is refused by the button's own flag, the second by the flag of the group above
  // it; the counts are checked once for both.
  button.interactable = false;
  Tap({50, 50});
  auto& group = panel.AddComponent<CanvasGroup>();
  button.interactable = true;
  group.interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(UserInterface::Get().SelectedButton(), nullptr);

  group.interactable = true;
  Press({50, 50});
  group.interactable = false;  // switched off while held
  // The press was accepted, so the flag must be looked at again on release for the click to be
  // withheld.
  Release({50, 50});
  EXPECT_EQ(clicks, 0);
}

struct SliderCase {
  const char* name;
  float minValue, maxValue;
  bool wholeNumbers;
  float pressX, dragX;
  float afterPress, afterDrag;
};

class SliderDragTest : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

// The slider spans x 100 to 500.
TEST_P(SliderDragTest, PressAndDragSetTheValue) {
  const SliderCase& c = GetParam();
  Slider& slider =
      MakeWidget(MakeCanvas("canvas", 0), "slider", {100, 0, 400, 40}).AddComponent<Slider>();
  slider.minValue = c.minValue;
  slider.maxValue = c.maxValue;
  slider.wholeNumbers = c.wholeNumbers;
  std::vector<float> heard;
  slider.onValueChanged.AddListener(nullptr, [&](float v) { heard.push_back(v); });

  Press({c.pressX, 20});
  EXPECT_FLOAT_EQ(slider.Value(), c.afterPress);
  Input::Get().InjectPointerMove({c.dragX, 300});  // off the slider vertically: still dragging
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(slider.Value(), c.afterDrag);
  Release({c.dragX, 300});
  // If the slider were still held, this move would take it back to the press value.
  Input::Get().InjectPointerMove({c.pressX, 20});
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(slider.Value(), c.afterDrag) << "a released slider no longer follows";
  // back() on an empty vector is undefined, so the test stops here if nothing was heard. Just the
  // last value is compared, since a step that leaves the value unchanged need not be heard.
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), c.afterDrag);
}

// The value is the fraction of the 400 pixels from x 100, scaled to the range, rounded if asked
// and held to the ends. WholeNumbers at 210 is 110 / 400 of 10 = 2.75, giving 3, and at 290 it is
// 4.75, giving 5. OffsetRange at 300 is half way from -20 to 20, which is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderDragTest,
    ::testing::Values(SliderCase{"Fraction", 0, 1, false, 200, 400, .25f, .75f},
                      SliderCase{"ClampedPastTheEnds", 0, 1, false, 100, 900, 0, 1},
                      SliderCase{"WholeNumbers", 0, 10, true, 210, 290, 3, 5},
                      SliderCase{"OffsetRange", -20, 20, false, 300, 50, 0, -20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SliderTest, SettingTheValueClampsRoundsAndNotifiesOnlyOnChange) {
  Runtime runtime;
  Slider& slider = runtime.CreateEntity("slider").AddComponent<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  int heard = 0;
  slider.onValueChanged.AddListener(nullptr, [&](float) { ++heard; });
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.Value(), 3);
  slider.SetValue(2.6f);
  EXPECT_EQ(heard, 1) << "rounds to the same value";
  slider.SetValue(42);
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  slider.SetValueWithoutNotify(5);
  // The two are the changes to 3 and to 10; moving to 5 went unheard.
  EXPECT_EQ(heard, 2);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), .5f);
}

TEST_F(WidgetTest, PointerOverUIIsTrueOverAWidgetOnly) {
  Entity& canvas = MakeCanvas("canvas", 0);
  MakeWidget(canvas, "panel", {0, 0, 100, 100});
  Input& input = Input::Get();
  input.InjectPointerDown({50, 50});
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(input.PointerOverUI());
  input.InjectPointerMove({150, 50});
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.PointerOverUI());
  canvas.SetActive(false);
  // The point that was over the panel before is used again, so the different answer comes from the
  // canvas alone.
  input.InjectPointerMove({50, 50});
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(input.PointerOverUI()) << "a disabled canvas is no longer asked";
}

}  // namespace
}  // namespace engine
