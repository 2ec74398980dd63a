/*
 * Reads small layouts written as JSON against the shipped content and checks that the components,
 * field values and actions they name end up on the built entities, or that a faulty layout is
 * refused with an exact message. The fixture registers two counting actions, holds one layout at a
 * time, and each test builds that layout into an entity and fires its events. The parameterised
 * cases take the same reading path but compare the text of the ContentError. A few static_asserts
 * also pin down how TypeList answers questions about base types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/layout_scope.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "ui/custom_popup.h"
#include "ui/game_lost_popup.h"
#include "ui/reward_caption.h"
#include "ui/reward_display.h"

namespace content {
namespace {

// A layout a designer adds to the shipped content, read with the game's components and actions.
class TemplatePartsTest : public ::testing::Test {
 protected:
  // Both actions must be registered before a layout is read, because reading or linking refuses a
  // layout that names an unknown action.
  TemplatePartsTest() {
    content->MutableActions().Global("test.count", [this] { ++calls; });
    // Adding the bool means only a true value moves the counter, so a test can tell that the value
    // arrived and not just that the action ran.
    content->MutableActions().Global<bool>("test.flag", [this](bool flag) { flags += flag; });
  }
  // The reference points into the fixture's single layout, so it is good only until the next Read
  // replaces that layout.
  const WidgetLayout& Read(const std::string& text) {
    read = std::make_unique<WidgetLayout>(
        WidgetLayout::Read(ParseJson(text, "layouts.json"), content.get()));
    // Linking happens here, and not in the tests, so that an error thrown by either step reaches
    // the catch in Refusal.
    content->LinkTemplates();
    return *read;
  }
  // Turns success into the word "accepted", so a layout that is wrongly let through shows up as a
  // plain text mismatch. Exceptions of other types pass through and fail the test.
  std::string Refusal(const std::string& text) {
    try {
      Read(text);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "accepted";
  }

  // Members are destroyed in reverse order: the runtime and its entities go first, then the
  // layout, and last the content that the layout was read with.
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  std::unique_ptr<WidgetLayout> read;
  engine::Runtime runtime;
  int calls = 0;
  int flags = 0;
};

// A widget path in a component's field starts at the top of the layout, not at the widget that
// carries the component. That is why Caption refers to itself as "Panel/Caption" and Coins uses
// the same path for its neighbour.
TEST_F(TemplatePartsTest, ComponentsFieldsAndActionsComeFromTheLayout) {
  const WidgetLayout& layout = Read(R"({"id": "p", "widget": {
    "components": [{"type": "CustomPopup", "OnOpen": "test.count"}],
    "children": [
      {"name": "Panel", "children": [
        {"name": "Caption", "text": "", "components": [{"type": "RewardCaption", "captionText": "Panel/Caption"}]},
        {"name": "Coins", "components": [{"type": "RewardDisplay", "item": "coin", "rewardText": "Panel/Caption"}]}
      ]},
      {"name": "Press", "button": {"onClick": ["test.count", "test.count", "popup.close"]}}
    ]}})");
  engine::Entity& root = runtime.CreateEntity("Popup");
  layout.Build(root);

  engine::Entity& caption = *root.FindChild("Panel")->FindChild("Caption");
  EXPECT_EQ(caption.GetComponent<game::RewardCaption>()->captionText.Get(),
            caption.GetComponent<engine::Text>());
  auto* display = root.FindChild("Panel")->FindChild("Coins")->GetComponent<game::RewardDisplay>();
  EXPECT_EQ(display->item, content->Roles().coin);
  EXPECT_EQ(display->rewardText.Get(), caption.GetComponent<engine::Text>());

  // OnOpen was given as a bare name and onClick below as a list; an event accepts both forms.
  root.GetComponent<game::CustomPopup>()->OnOpen.Invoke();
  EXPECT_EQ(calls, 1);
  root.FindChild("Press")->GetComponent<engine::Button>()->onClick.Invoke();
  // The click names test.count twice and each mention runs, so the count goes from 1 to 3.
  EXPECT_EQ(calls, 3);
}

// OnRunOver passes a bool. An action that takes a bool receives it, and one that takes nothing may
// share the same list and simply runs. The reverse is refused, as the case
// ActionTakingWhatTheEventDoesNotPass shows.
TEST_F(TemplatePartsTest, AnActionTakingNothingAnswersAnEventThatPassesAValue) {
  const WidgetLayout& layout = Read(R"({"id": "p", "widget": {
    "components": [{"type": "GameLostPopup", "OnRunOver": ["test.flag", "test.count"]}]}})");
  engine::Entity& root = runtime.CreateEntity("Popup");
  layout.Build(root);
  root.GetComponent<game::GameLostPopup>()->OnRunOver.Invoke(true);
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TemplatePartsTest, AnActionOnABaseComponentActsOnAKindDerivedFromIt) {
  // GameLostPopup is a CustomPopup, which popup.close acts on; the check must see through that.
  const WidgetLayout& layout = Read(R"({"id": "p", "widget": {
    "components": [{"type": "GameLostPopup"}],
    "children": [{"name": "Close", "button": {"onClick": ["popup.close", "test.count"]}}]}})");
  engine::Entity& root = runtime.CreateEntity("Popup");
  layout.Build(root);
  root.FindChild("Close")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(calls, 1);
}

// What a kind answers when asked whether it is a type, as a catch of a pointer to it would.
struct Shape {};
struct Round : Shape {};
struct Ball : Round {};
// A pointer to Hidden does not convert to a pointer to Shape outside the class, because the base
// is private; a catch would not match it either, so its mask below is 0.
struct Hidden : private Shape {};
using Asked = TypeList<Shape, Round, Ball>;
static_assert(Asked::IndexOf<Round>() == 1);
// An index equal to SIZE means the type is not in the list.
static_assert(Asked::IndexOf<Hidden>() == Asked::SIZE);
// Bit i of the mask stands for the type at index i. Shape converts only to itself, which is bit 0;
// Round also sets bit 1, and Ball sets all three.
static_assert(Asked::ConvertsTo<Shape>() == 0b001);
static_assert(Asked::ConvertsTo<Round>() == 0b011);
static_assert(Asked::ConvertsTo<Ball>() == 0b111);
static_assert(Asked::ConvertsTo<Hidden>() == 0);

// One faulty layout and the whole message expected for it. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct Mistake {
  const char* name;
  const char* layout;
  const char* message;
};

// The base fixture is a plain Test, so the parameter has to come in through the separate
// interface.
class TemplateMistakeTest : public TemplatePartsTest,
                            public ::testing::WithParamInterface<Mistake> {};

// The whole text is compared, so changing the wording or the path of an error means changing the
// case here too.
TEST_P(TemplateMistakeTest, IsRefusedWithItsPlace) {
  EXPECT_EQ(Refusal(GetParam().layout), GetParam().message);
}

// Places in the messages are paths into the JSON with lists counted from 0, so the first component
// of the top widget is /widget/components/0. Errors about a field end with the field's name, and
// errors about an action end with the event's.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TemplateMistakeTest,
    ::testing::Values(
        Mistake{"UnknownComponent", R"({"id": "p", "widget": {"components": [{"type": "Nope"}]}})",
                "layouts.json at /widget/components/0/type: there is no component \"Nope\""},
        Mistake{
            "UnknownField",
            R"({"id": "p", "widget": {"components": [{"type": "RewardCaption", "caption": ""}]}})",
            "layouts.json at /widget/components/0/caption: a RewardCaption has no field "
            "\"caption\""},
        Mistake{
            "MissingWidget",
            R"({"id": "p", "widget": {"components": [{"type": "RewardCaption", "captionText": "Label"}]}})",
            "layouts.json at /widget/components/0/captionText: the layout \"p\" has no widget "
            "\"Label\""},
        Mistake{
            "WidgetWithoutThePart",
            R"({"id": "p", "widget": {"components": [{"type": "RewardCaption", "captionText": "Label"}],
                    "children": [{"name": "Label"}]}})",
            "layouts.json at /widget/components/0/captionText: in the layout \"p\", the widget "
            "\"Label\" needs a text"},
        Mistake{
            "WidgetWithoutTheComponent",
            R"({"id": "p", "widget": {"components": [{"type": "AdButtons", "continueLevel": ""}]}})",
            "layouts.json at /widget/components/0/continueLevel: in the layout \"p\", the top "
            "widget needs a component ContinueLevel"},
        Mistake{
            "UnknownItem",
            R"({"id": "p", "widget": {"components": [{"type": "RewardDisplay", "item": "gold"}]}})",
            "layouts.json at /widget/components/0/item: there is no item \"gold\""},
        Mistake{
            "UnknownTemplate",
            R"({"id": "p", "widget": {"components": [{"type": "GameWonPopup", "rewardPrefab": "row"}]}})",
            "layouts.json at /widget/components/0/rewardPrefab: there is no template \"row\""},
        Mistake{
            "WrongKindOfValue",
            R"({"id": "p", "widget": {"components": [{"type": "RewardDisplay", "rewardText": 3}]}})",
            "layouts.json at /widget/components/0/rewardText: expected a text, found number"},
        Mistake{"UnknownAction", R"({"id": "p", "widget": {"button": {"onClick": "level.win"}}})",
                "layouts.json at /widget/button/onClick: there is no action \"level.win\""},
        Mistake{
            "ActionWithNothingToActOn",
            R"({"id": "p", "widget": {"children": [{"name": "Close", "button": {"onClick": "popup.close"}}]}})",
            "layouts.json at /widget/children/0/button/onClick: the action \"popup.close\" needs "
            "a popup at or above the widget \"Close\" in the layout \"p\""},
        Mistake{
            "ActionTakingWhatTheEventDoesNotPass",
            R"({"id": "p", "widget": {"button": {"onClick": "run.showLossScreen"}}})",
            "layouts.json at /widget/button/onClick: the action \"run.showLossScreen\" does not "
            "take what this event passes"},
        Mistake{"EmptyActionList", R"({"id": "p", "widget": {"button": {"onClick": []}}})",
                "layouts.json at /widget/button/onClick: an empty list of actions: leave the event "
                "out instead"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content
