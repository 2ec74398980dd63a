/*
 * Checks widget layouts at two levels. Small layouts written here are parsed and built to see that
 * anchors, sizes, images, texts, buttons, sliders and stacks arrive as given, and broken ones must
 * be refused with an exact message. Then the shipped layouts are built under a canvas on several
 * screen shapes, and a walk down each tree measures every button and usable slider in screen
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace content {
namespace {

// No game content is handed over, so the JSON used with this keeps to plain parts and names no
// components or actions.
WidgetLayout Parse(const char* json) {
  return WidgetLayout::Read(ParseJson(json, "layouts.json"));
}

// Shared by the building test and by two of the mistake cases, so renaming a widget or giving
// Title a button changes those as well. Values left out matter too: Volume does not say whether it
// is interactable, while Meter does.
constexpr const char* POPUP = R"({"id": "popup", "widget": {
  "anchor": [0.5, 0.5], "size": [1000, 600], "fit": 40,
  "image": {"sprite": "panel", "color": "#ff000080"},
  "children": [
    {"name": "Title", "anchor": [0.5, 1], "size": [800, 100], "offset": [0, -60],
     "text": {"text": "HELLO", "size": 60, "align": "Left"}},
    {"name": "Ok", "anchor": [0.5, 0], "size": [300, 120], "image": {"sprite": "button"},
     "button": {"interactable": false},
     "children": [{"name": "Label", "stretch": 10, "text": "OK"}]},
    {"name": "Volume", "stretch": 0, "slider": {"min": 0, "max": 10, "value": 4, "whole": true},
     "active": false},
    {"name": "List", "anchor": [[0, 0.5], [1, 0.5]], "size": [-40, 200],
     "stack": {"direction": "Row", "spacing": 20, "wrap": true}},
    {"name": "Meter", "size": [200, 30], "slider": {"interactable": false}}
  ]}})";

TEST(WidgetLayoutTest, BuildsTheTreeWithEveryPartAndFindsWidgetsByPath) {
  engine::Runtime runtime;
  WidgetLayout layout = Parse(POPUP);
  // A slot is taken from the layout before anything is built. It checks at once that the widget
  // exists and has the wanted part, and In later finds that part under a particular built root.
  auto title = layout.Slot<engine::Text>("Title");
  auto label = layout.Slot<engine::Text>("Ok/Label");
  auto ok = layout.Slot<engine::Button>("Ok");
  auto volume = layout.Slot<engine::Slider>("Volume");

  // The layout is built inside the prefab's own build function, on the entity that Instantiate has
  // just made.
  engine::Entity& root =
      runtime.Instantiate({"popup", [&](engine::Entity& e) { layout.Build(e); }});
  auto* plate = root.GetComponent<engine::Image>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->sprite, "panel");
  // The last two hex digits of the colour are its alpha: 80 is 128 out of 255, about 0.502.
  EXPECT_NEAR(plate->color.a, 128 / 255.f, 1e-3f);
  EXPECT_EQ(root.GetComponent<engine::RectTransform>()->Size(), (engine::Vec2{1000, 600}));
  EXPECT_EQ(root.GetComponent<engine::RectTransform>()->fitMargin, 40);
  // The margin belongs to the widget that states it and is not handed down to the children.
  EXPECT_FALSE(title.In(root).GetEntity().GetComponent<engine::RectTransform>()->fitMargin);

  engine::Text& heading = title.In(root);
  EXPECT_EQ(heading.text, "HELLO");
  EXPECT_EQ(heading.fontSize, 60);
  EXPECT_EQ(heading.alignment, engine::TextAlignment::Left);
  EXPECT_FALSE(heading.raycastTarget);  // a label never takes a press from what lies under it
  EXPECT_EQ(title.In(root).GetEntity().GetComponent<engine::RectTransform>()->anchoredPosition,
            (engine::Vec2{0, -60}));
  EXPECT_EQ(label.In(root).text, "OK");
  EXPECT_FALSE(ok.In(root).interactable);
  // Unlike a label, the image of a button has to take presses, or the button could not be hit.
  EXPECT_TRUE(ok.In(root).GetEntity().GetComponent<engine::Image>()->raycastTarget);
  EXPECT_EQ(volume.In(root).Value(), 4);
  EXPECT_TRUE(volume.In(root).wholeNumbers);
  // An inactive widget is still built and can still be found by its path.
  EXPECT_FALSE(volume.In(root).GetEntity().ActiveSelf());
  // A slider can be used unless the layout says otherwise, as Meter does in the next check.
  EXPECT_TRUE(volume.In(root).interactable);
  EXPECT_FALSE(layout.Slot<engine::Slider>("Meter").In(root).interactable);
  // Anchors given apart stretch the list across its parent, less what its size takes off.
  const auto& list = *layout.Place("List").In(root).GetComponent<engine::RectTransform>();
  EXPECT_EQ(list.anchorMin, (engine::Vec2{0, 0.5f}));
  EXPECT_EQ(list.anchorMax, (engine::Vec2{1, 0.5f}));
  // The anchors span the parent's full width of 1000 and the size adds -40, which leaves 960.
  // Vertically both anchors sit at 0.5, so they span nothing and the height is just the 200 given.
  EXPECT_EQ(list.Size(), (engine::Vec2{960, 200}));
  EXPECT_TRUE(list.GetComponent<engine::StackLayout>()->wrap);
}

// One broken use of a layout: the JSON, what is done with it once parsed, and the whole message
// expected. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct LayoutMistake {
  const char* name;
  const char* json;
  std::function<void(const WidgetLayout&)> use;
  const char* message;
};

class LayoutMistakeTest : public ::testing::TestWithParam<LayoutMistake> {};

// The error may come from parsing or from the use that follows, and both are caught here. Reaching
// FAIL means neither refused the layout.
TEST_P(LayoutMistakeTest, IsRefusedWhenTheContentLoads) {
  try {
    GetParam().use(Parse(GetParam().json));
    FAIL() << "accepted";
  } catch (const ContentError& failure) {
    EXPECT_EQ(std::string(failure.what()), GetParam().message);
  }
}

// Wraps each lambda in the function type the cases hold. Where the fault lies in the JSON itself
// the lambda is empty, since parsing alone has to refuse it.
auto Needs = [](auto slot) { return std::function<void(const WidgetLayout&)>(slot); };

// A fault in the JSON is reported with its path in the file. A widget or part that a builder asks
// for in vain has no such place, so those messages give the layout's id and the widget's path
// instead.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, LayoutMistakeTest,
    ::testing::Values(
        LayoutMistake{"AWidgetTheBuilderNeedsIsMissing", POPUP,
                      Needs([](const WidgetLayout& l) { l.Slot<engine::Text>("Ok/Caption"); }),
                      "layouts.json: the layout \"popup\" needs the widget \"Ok/Caption\""},
        LayoutMistake{"AWidgetLacksThePartTheBuilderNeeds", POPUP,
                      Needs([](const WidgetLayout& l) { l.Slot<engine::Button>("Title"); }),
                      "layouts.json: in the layout \"popup\", the widget \"Title\" needs a button"},
        LayoutMistake{"TwoSiblingsShareAName",
                      R"({"id": "p", "widget": {"children": [{"name": "A"}, {"name": "A"}]}})",
                      Needs([](const WidgetLayout&) {}),
                      "layouts.json at /widget/children/1/name: another widget here is already "
                      "named \"A\""},
        LayoutMistake{"AStretchedWidgetWithASize",
                      R"({"id": "p", "widget": {"stretch": 0, "size": [10, 10]}})",
                      Needs([](const WidgetLayout&) {}),
                      "layouts.json at /widget: a stretched widget takes no anchor, size or "
                      "offset"},
        LayoutMistake{"ANegativeFitMargin", R"({"id": "p", "widget": {"fit": -5}})",
                      Needs([](const WidgetLayout&) {}),
                      "layouts.json at /widget/fit: a margin is 0 or more"},
        LayoutMistake{"AnUnknownFillMethod",
                      R"({"id": "p", "widget": {"image": {"fillMethod": "Spiral"}}})",
                      Needs([](const WidgetLayout&) {}),
                      "layouts.json at /widget/image/fillMethod: \"Spiral\" is none of "
                      "Horizontal, Vertical, Radial360"}),
    [](const auto& param) { return std::string(param.param.name); });

// A screen of a given shape in pixels.
struct ScreenShape {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int width, height;
};

// The shipped layouts on phones held either way and on the squarer and longer screens between:
// every button and slider a finger must hit lies inside the screen and is at least 48 pixels each
// way where the screen is 720 pixels across (as much more as a larger screen is across).
class ShippedLayoutTest : public ::testing::TestWithParam<ScreenShape> {
 protected:
  // The screen is one shared object, so every case sets both its width and its height before any
  // layout is built.
  ShippedLayoutTest() {
    engine::Screen::Get().width = GetParam().width;
    engine::Screen::Get().height = GetParam().height;
    for (const char* file : {"layouts.json", "island_layouts.json"}) {
      // The ids are read from the files and not listed here, so a layout added to either file is
      // tested without a change to this code.
      JsonNode list = LoadJsonFile((GameContent::DefaultFolder() / file).string(), file)["layouts"];
      for (size_t i = 0; i < list.Size(); ++i) {
        const std::string id = list.At(i)["id"].String();
        // The map only borrows the layouts, which stay in the content. An id that turns up a
        // second time would keep its first entry.
        layouts.emplace(id, &content->Layout(id));
      }
    }
  }

  // A layout under a canvas that fills the screen, as popups are shown; one with a canvas of its
  // own lays itself out on that.
  engine::Entity& Show(const std::string& id) {
    // Each call makes a canvas of its own, so layouts shown one after another in a test do not
    // share a parent.
    engine::Entity& canvas = runtime.CreateEntity("Canvas");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    engine::Entity& root = canvas.CreateChild(id);
    // An id that is not in the map makes at() throw, which fails the test.
    layouts.at(id)->Build(root);
    return root;
  }
  // Copies of a row side by side in a place, as the builders lay out lists: along its stack when
  // it has one, else spread evenly across it.
  void Fill(engine::Entity& place, const std::string& row, int count) {
    for (int i = 0; i < count; ++i) {
      engine::Entity& entry = place.CreateChild(row);
      layouts.at(row)->Build(entry);
      auto* rect = entry.GetComponent<engine::RectTransform>();
      // Puts each entry's anchor in the middle of its share of the place: with a count of 3 these
      // are 1/6, 1/2 and 5/6 of the width. The entry keeps its own size.
      rect->SetAnchored({(static_cast<float>(i) + 0.5f) / static_cast<float>(count), 0.5f},
                        rect->sizeDelta);
    }
    // Runs once after the last entry is in, because the stack can only place children that are
    // already there.
    if (auto* stack = place.GetComponent<engine::StackLayout>()) stack->Arrange();
  }
  // Follows a path such as "Panel/RealMoney" one name at a time. The walk ends at the first name
  // not found, so FindChild is not called through a null pointer, and the error then names the
  // whole path.
  static engine::Entity& At(engine::Entity& root, std::string_view path) {
    engine::Entity* at = &root;
    ForEachPathName(path, [&at](std::string_view name) {
      at = at->FindChild(name);
      return at != nullptr;
    });
    if (!at) throw std::runtime_error("no widget " + std::string(path));
    return *at;
  }

  // Every button and slider below root, shown or not, that a finger could miss.
  void ExpectTouchable(engine::Entity& root, const std::string& where) {
    const engine::Screen& screen = engine::Screen::Get();
    // The limit grows with the shorter side of the screen: 48 pixels at 720 across, 72 at 1080 and
    // 51.2 at 768.
    const float least = 48.f * static_cast<float>(std::min(screen.width, screen.height)) / 720;
    const engine::Rect whole{0, 0, static_cast<float>(screen.width),
                             static_cast<float>(screen.height)};
    // A lambda cannot call itself by name, so it is passed to itself as the first argument. The
    // return type has to be written out because the recursive call is compiled before it could be
    // deduced.
    auto visit = [&](auto& self, engine::Entity& entity, const std::string& path) -> void {
      const auto* slider = entity.GetComponent<engine::Slider>();
      // A slider that cannot be moved only shows a value and may be thinner than a finger. A
      // button is measured even when it is not interactable, since it may be switched on later.
      if (entity.GetComponent<engine::Button>() || (slider && slider->interactable)) {
        const engine::Rect r = entity.GetComponent<engine::RectTransform>()->ScreenRect();
        // The shorter side decides, so a long but thin button fails. The small allowance absorbs
        // float rounding.
        EXPECT_GE(std::min(r.width, r.height), least - 0.01f)
            << path << " is " << r.width << " x " << r.height << " pixels";
        // Half a pixel of overhang is allowed on each side, so a widget that lies exactly along an
        // edge does not fail through rounding.
        EXPECT_TRUE(r.x >= whole.x - 0.5f && r.y >= whole.y - 0.5f &&
                    r.x + r.width <= whole.width + 0.5f && r.y + r.height <= whole.height + 0.5f)
            << path << " reaches off the screen: " << r.x << ", " << r.y << " to " << r.x + r.width
            << ", " << r.y + r.height;
      }
      // Goes on into every child, active or not, and lengthens the path so that a failure names
      // the widget.
      for (int i = 0; i < entity.ChildCount(); ++i) {
        engine::Entity& child = entity.GetChild(i);
        self(self, child, path + "/" + child.name);
      }
    };
    visit(visit, root, where);
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets (the
  // tutorial's clip).
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  engine::Runtime runtime;
  // Keyed by layout id; the pointers stay good as long as the content member does.
  std::map<std::string, const WidgetLayout*, std::less<>> layouts;
};

// Includes the templates meant as rows in a list, which are shown here alone under a canvas. Their
// fit inside a real panel is what the next test looks at.
TEST_P(ShippedLayoutTest, EveryTemplateCanBeTouchedWhereverItIsShown) {
  for (const auto& [id, layout] : layouts) ExpectTouchable(Show(id), id);
}

// The place of a row depends on the panel it sits in, so the lists are filled with three entries
// each before anything is measured.
TEST_P(ShippedLayoutTest, TheRowsOfTheShopAndTheAltarCanBeTouchedInTheirPanels) {
  engine::Entity& shop = Show("store_screen");
  Fill(At(shop, "Panel/RealMoney"), "store_row", 3);
  Fill(At(shop, "Panel/ForCoins"), "store_offer", 3);
  ExpectTouchable(shop, "store_screen");

  engine::Entity& altar = Show("altar_popup");
  engine::Entity& paths = At(altar, "Paths");
  // The rows have to exist before the loop below can put buttons into each of them.
  Fill(paths, "altar_path_row", 3);
  for (int i = 0; i < paths.ChildCount(); ++i)
    Fill(At(paths.GetChild(i), "Buttons"), "upgrade_button", 3);
  ExpectTouchable(altar, "altar_popup");
}

// The shapes cover wide and tall screens, and two whose shorter side is not 720, where the least
// size for a finger is no longer 48.
INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayoutTest,
                         ::testing::Values(ScreenShape{"Sideways", 1280, 720},
                                           ScreenShape{"Upright", 720, 1280},
                                           ScreenShape{"TallUpright", 1080, 2340},
                                           ScreenShape{"SquarerSideways", 1024, 768}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content
