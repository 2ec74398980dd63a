#include <gtest/gtest.h>

#include <functional>

#include "content/content_error.h"
#include "content/json_node.h"
#include "content/widget_layout.h"
#include "engine/runtime.h"

namespace content {
namespace {

WidgetLayout Parse(const char* json) {
  return WidgetLayout::Read(ParseJson(json, "layouts.json"));
}

constexpr const char* POPUP = R"({"id": "popup", "widget": {
  "anchor": [0.5, 0.5], "size": [1000, 600], "image": {"sprite": "panel", "color": "#ff000080"},
  "children": [
    {"name": "Title", "anchor": [0.5, 1], "size": [800, 100], "offset": [0, -60],
     "text": {"text": "HELLO", "size": 60, "align": "Left"}},
    {"name": "Ok", "anchor": [0.5, 0], "size": [300, 120], "image": {"sprite": "button"},
     "button": {"interactable": false},
     "children": [{"name": "Label", "stretch": 10, "text": "OK"}]},
    {"name": "Volume", "stretch": 0, "slider": {"min": 0, "max": 10, "value": 4, "whole": true},
     "active": false}
  ]}})";

TEST(WidgetLayoutTest, BuildsTheTreeWithEveryPartAndFindsWidgetsByPath) {
  engine::Runtime runtime;
  WidgetLayout layout = Parse(POPUP);
  auto title = layout.Slot<engine::Text>("Title");
  auto label = layout.Slot<engine::Text>("Ok/Label");
  auto ok = layout.Slot<engine::Button>("Ok");
  auto volume = layout.Slot<engine::Slider>("Volume");

  engine::Entity& root =
      runtime.Instantiate({"popup", [&](engine::Entity& e) { layout.Build(e); }});
  auto* plate = root.GetComponent<engine::Image>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->sprite, "panel");
  EXPECT_NEAR(plate->color.a, 128 / 255.f, 1e-3f);
  EXPECT_EQ(root.GetComponent<engine::RectTransform>()->Size(), (engine::Vec2{1000, 600}));

  engine::Text& heading = title.In(root);
  EXPECT_EQ(heading.text, "HELLO");
  EXPECT_EQ(heading.fontSize, 60);
  EXPECT_EQ(heading.alignment, engine::TextAlignment::Left);
  EXPECT_FALSE(heading.raycastTarget);  // a label never takes a press from what lies under it
  EXPECT_EQ(title.In(root).GetEntity().GetComponent<engine::RectTransform>()->anchoredPosition,
            (engine::Vec2{0, -60}));
  EXPECT_EQ(label.In(root).text, "OK");
  EXPECT_FALSE(ok.In(root).interactable);
  EXPECT_TRUE(ok.In(root).GetEntity().GetComponent<engine::Image>()->raycastTarget);
  EXPECT_EQ(volume.In(root).Value(), 4);
  EXPECT_TRUE(volume.In(root).wholeNumbers);
  EXPECT_FALSE(volume.In(root).GetEntity().ActiveSelf());
}

struct LayoutMistake {
  const char* name;
  const char* json;
  std::function<void(const WidgetLayout&)> use;
  const char* message;
};

class LayoutMistakeTest : public ::testing::TestWithParam<LayoutMistake> {};

TEST_P(LayoutMistakeTest, IsRefusedWhenTheContentLoads) {
  try {
    GetParam().use(Parse(GetParam().json));
    FAIL() << "accepted";
  } catch (const ContentError& failure) {
    EXPECT_EQ(std::string(failure.what()), GetParam().message);
  }
}

auto Needs = [](auto slot) { return std::function<void(const WidgetLayout&)>(slot); };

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
        LayoutMistake{"AnUnknownFillMethod",
                      R"({"id": "p", "widget": {"image": {"fillMethod": "Spiral"}}})",
                      Needs([](const WidgetLayout&) {}),
                      "layouts.json at /widget/image/fillMethod: \"Spiral\" is none of "
                      "Horizontal, Vertical, Radial360"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content
