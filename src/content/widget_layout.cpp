/*
 * Turns a JSON layout into a tree of Widget records, then stamps that tree onto engine entities as
 * often as Build is called. Read first takes in the tree's shape and engine parts through
 * ReadWidget, setting aside the JSON of components and actions. ReadGameParts reads those once
 * every widget is known, since they may refer to any other widget by path. Build follows the same
 * order on entities: Apply creates entities and engine parts, then come components, their fields
 * and the actions. A layout with components or actions keeps a pointer to the content's registry,
 * which must outlive it.
 */
#include "content/widget_layout.h"

#include <array>

#include "content/content_problems.h"
#include "content/enum_names.h"
#include "content/game_content.h"

namespace content {
namespace {

// The spellings a layout may use for fillMethod, align and direction. ReadEnum gets each list
// together with an engine enum, so the two have to be kept in step.
constexpr std::array<std::string_view, 3> FILL_METHODS = {"Horizontal", "Vertical", "Radial360"};
constexpr std::array<std::string_view, 3> ALIGNMENTS = {"Left", "Center", "Right"};
constexpr std::array<std::string_view, 2> DIRECTIONS = {"Row", "Column"};

// The size is checked before either element is read, so [1] or [1, 2, 3] fails with the expected
// form named.
engine::Vec2 ReadVec2(const JsonNode& node) {
  if (!node.IsArray() || node.Size() != 2) node.Fail("expected [x, y]");
  return {node.At(0).Float(), node.At(1).Float()};
}

// Only an absent key gives the fallback; a key that is present but malformed still fails.
engine::Vec2 ReadVec2(const JsonNode& node, std::string_view key, engine::Vec2 fallback) {
  std::optional<JsonNode> field = node.Find(key);
  return field ? ReadVec2(*field) : fallback;
}

}  // namespace

// Descends one child per name, starting from root, so an empty path gives root itself and
// "Rewards/Amount" takes two steps.
engine::Entity& BuiltLayout::Widget(std::string_view path) const {
  engine::Entity* at = &root;
  ForEachPathName(path, [&at](std::string_view name) {
    at = at->FindChild(name);
    return true;
  });
  return *at;  // the path was checked against the layout it was built from
}

// The view of a layout that component and action readers get while it is still being read. It
// holds a reference to the layout, so it serves only inside Read, before the finished layout is
// returned.
class WidgetLayout::Scope : public LayoutScope {
 public:
  // Without content, reading fails before anything asks for it.
  Scope(const WidgetLayout& layout, GameContent* content) : layout_(layout), content_(content) {}
  const WidgetFacts* Find(std::string_view path) const override {
    const Widget* widget = layout_.Find(path);
    return widget ? &widget->facts : nullptr;
  }
  const std::string& LayoutId() const override { return layout_.id_; }
  GameContent& Content() const override { return *content_; }

 private:
  const WidgetLayout& layout_;
  GameContent* content_;
};

// A mistake in the tree's shape throws at once from ReadWidget, while mistakes in components and
// actions are gathered, so a designer sees them together.
WidgetLayout WidgetLayout::Read(const JsonNode& node, GameContent* content) {
  node.OnlyFields({"id", "widget"});
  WidgetLayout layout;
  layout.id_ = node["id"].Id();
  layout.root_ = ReadWidget(node["widget"], /*isRoot=*/true);
  layout.where_ = node;
  // Set before ReadGameParts, which takes a null components_ to mean that components and actions
  // are not allowed.
  if (content) layout.components_ = &content->Components();
  std::vector<ContentError> problems;
  layout.ReadGameParts(layout.root_, "", Scope(layout, content), problems);
  // A lone problem is thrown as the ContentError it was; only two or more are wrapped in
  // ContentProblems.
  if (problems.size() == 1) throw problems.front();
  if (!problems.empty()) throw ContentProblems(std::move(problems));
  return layout;
}

// Calls itself down the tree with the path growing: "" for the top widget, then "Rewards", then
// "Rewards/Amount". The empty path also marks the outermost call, the only one that runs the pass
// over kinds.
void WidgetLayout::ReadGameParts(Widget& widget, const std::string& path, const Scope& scope,
                                 std::vector<ContentError>& problems) {
  // Each component and action on its own, so one slip does not hide the ones after it.
  auto attempt = [&problems](auto read) {
    try {
      read();
    } catch (const ContentError& problem) {
      problems.push_back(problem);
    }
  };
  // Every kind first, so a field may name a component of a widget read after its own.
  std::function<void(Widget&)> readKinds = [&](Widget& at) {
    for (const JsonNode& component : at.componentNodes) {
      attempt([&] {
        if (!components_) component.Fail("this layout cannot carry the game's components");
        // Goes into facts, which Scope::Find hands out, so the field readers below can see what
        // any widget carries.
        at.facts.components.push_back(&components_->Kind(component["type"]));
      });
    }
    for (Widget& child : at.children) readKinds(child);
  };
  if (path.empty()) readKinds(widget);
  // This return also guards the loop below: without a registry any component has already failed in
  // readKinds, so components_ is not null when a component is read there. Actions are not covered
  // by that pass and test components_ themselves.
  if (path.empty() && !problems.empty()) return;  // the fields would only repeat what is unknown

  for (const JsonNode& component : widget.componentNodes) {
    attempt([&] { widget.components.push_back(components_->Read(component, scope, path)); });
  }
  if (widget.onClickNode) {
    attempt([&] {
      if (!components_) widget.onClickNode->Fail("this layout cannot call the game's actions");
      widget.onClick = components_->Actions().Read<>(*widget.onClickNode, scope, path);
    });
  }
  if (widget.onValueChangedNode) {
    attempt([&] {
      if (!components_) {
        widget.onValueChangedNode->Fail("this layout cannot call the game's actions");
      }
      widget.onValueChanged =
          components_->Actions().Read<float>(*widget.onValueChangedNode, scope, path);
    });
  }
  for (Widget& child : widget.children) {
    ReadGameParts(child, path.empty() ? child.name : path + "/" + child.name, scope, problems);
  }
}

// Reads one widget and, by recursion, those below it. Absent fields keep the defaults of the
// Widget struct, which are passed in as fallbacks. Each engine part found is also listed in
// facts.parts, which Expect and the game's readers check against.
WidgetLayout::Widget WidgetLayout::ReadWidget(const JsonNode& node, bool isRoot) {
  node.OnlyFields({"name", "active", "stretch", "anchor", "size", "offset", "pivot", "fit", "image",
                   "text", "button", "slider", "group", "canvas", "stack", "components",
                   "children"});
  Widget widget;
  // The top widget takes no name of its own: it is reached by the empty path, and Build puts it on
  // the entity it is given.
  if (!isRoot) {
    widget.name = node["name"].Id();
    // Paths are split at '/', so a child named "a/b" could never be found.
    if (widget.name.find('/') != std::string::npos) node["name"].Fail("a name may not hold '/'");
  }
  widget.active = node.Bool("active", true);
  if (std::optional<JsonNode> stretch = node.Find("stretch")) {
    // Stretching replaces the placement that these three describe, and Apply uses one or the
    // other. Pivot and fit go with both.
    if (node.Has("anchor") || node.Has("size") || node.Has("offset")) {
      node.Fail("a stretched widget takes no anchor, size or offset");
    }
    widget.stretch = stretch->Float();
  }
  // Tells the two forms apart by the first element: [[0, 0], [1, 0]] gives anchor (0, 0) and
  // anchorMax (1, 0), while [0.5, 1] has a number there and is read as a single point, leaving
  // anchorMax unset.
  if (std::optional<JsonNode> anchor = node.Find("anchor");
      anchor && anchor->IsArray() && anchor->Size() == 2 && anchor->At(0).IsArray()) {
    widget.anchor = ReadVec2(anchor->At(0));
    widget.anchorMax = ReadVec2(anchor->At(1));
  } else {
    widget.anchor = ReadVec2(node, "anchor", widget.anchor);
  }
  widget.size = ReadVec2(node, "size", widget.size);
  widget.offset = ReadVec2(node, "offset", widget.offset);
  if (std::optional<JsonNode> pivot = node.Find("pivot")) widget.pivot = ReadVec2(*pivot);
  if (std::optional<JsonNode> fit = node.Find("fit")) {
    widget.fit = fit->Float();
    if (*widget.fit < 0) fit->Fail("a margin is 0 or more");
  }

  if (std::optional<JsonNode> image = node.Find("image")) {
    image->OnlyFields({"sprite", "color", "fill", "fillMethod", "raycast"});
    Widget::ImagePart part;
    part.sprite = image->String("sprite", "");
    part.color = image->Color("color", part.color);
    part.fill = image->Float("fill", part.fill);
    // An absent fill is 1 and passes, so the field looked up for the message is there whenever
    // this fails, as with 1.2.
    if (part.fill < 0 || part.fill > 1) (*image)["fill"].Fail("a fill lies between 0 and 1");
    if (std::optional<JsonNode> method = image->Find("fillMethod")) {
      part.fillMethod = ReadEnum<engine::FillMethod>(*method, FILL_METHODS);
    }
    part.raycast = image->Bool("raycast", part.raycast);
    widget.image = part;
    widget.facts.parts.push_back(WidgetPart::Image);
  }
  if (std::optional<JsonNode> text = node.Find("text")) {
    Widget::TextPart part;
    // The short form, "text": "Play", keeps the default size, colour, alignment and raycast.
    if (text->IsString()) {
      part.text = text->String();
    } else {
      text->OnlyFields({"text", "size", "color", "align", "raycast"});
      part.text = text->String("text", "");
      part.size = text->Float("size", part.size);
      part.color = text->Color("color", part.color);
      if (std::optional<JsonNode> align = text->Find("align")) {
        part.align = ReadEnum<engine::TextAlignment>(*align, ALIGNMENTS);
      }
      part.raycast = text->Bool("raycast", part.raycast);
    }
    widget.text = part;
    widget.facts.parts.push_back(WidgetPart::Text);
  }
  if (std::optional<JsonNode> button = node.Find("button")) {
    // An object always makes a button, true makes an interactable one, and false makes none, as if
    // the field were absent. Only an object can carry onClick.
    if (button->IsObject()) {
      button->OnlyFields({"interactable", "onClick"});
      widget.buttonInteractable = button->Bool("interactable", true);
      widget.onClickNode = button->Find("onClick");
    } else if (button->Bool()) {
      widget.buttonInteractable = true;
    }
    // Asks whether a value was set, not whether it is true: a button with interactable false is
    // still a button.
    if (widget.buttonInteractable) widget.facts.parts.push_back(WidgetPart::Button);
  }
  if (std::optional<JsonNode> slider = node.Find("slider")) {
    slider->OnlyFields({"min", "max", "value", "whole", "interactable", "onValueChanged"});
    Widget::SliderPart part;
    part.min = slider->Float("min", part.min);
    part.max = slider->Float("max", part.max);
    // Compared after the defaults are filled in, so {"min": 2} alone fails against the default max
    // of 1. Equal limits are allowed.
    if (part.max < part.min) slider->Fail("max is below min");
    // Starts at the minimum just read when no value is given: a slider from 10 to 20 starts at 10,
    // not 0.
    part.value = slider->Float("value", part.min);
    part.whole = slider->Bool("whole", part.whole);
    part.interactable = slider->Bool("interactable", part.interactable);
    widget.slider = part;
    widget.onValueChangedNode = slider->Find("onValueChanged");
    widget.facts.parts.push_back(WidgetPart::Slider);
  }
  if (std::optional<JsonNode> group = node.Find("group")) {
    group->OnlyFields({"alpha", "interactable", "blocksRaycasts"});
    Widget::GroupPart part;
    part.alpha = group->Float("alpha", part.alpha);
    part.interactable = group->Bool("interactable", part.interactable);
    part.blocksRaycasts = group->Bool("blocksRaycasts", part.blocksRaycasts);
    widget.group = part;
    widget.facts.parts.push_back(WidgetPart::Group);
  }
  if (std::optional<JsonNode> canvas = node.Find("canvas")) {
    canvas->OnlyFields({"sortOrder"});
    // An empty canvas object gives order 0, which still counts as set, so Apply adds the Canvas.
    widget.canvasSortOrder = canvas->Int("sortOrder", 0);
    widget.facts.parts.push_back(WidgetPart::Canvas);
  }
  if (std::optional<JsonNode> stack = node.Find("stack")) {
    stack->OnlyFields({"direction", "spacing", "wrap"});
    Widget::StackPart part;
    if (std::optional<JsonNode> direction = stack->Find("direction")) {
      part.direction = ReadEnum<engine::StackLayout::Direction>(*direction, DIRECTIONS);
    }
    part.spacing = stack->Float("spacing", part.spacing);
    part.wrap = stack->Bool("wrap", part.wrap);
    widget.stack = part;
    widget.facts.parts.push_back(WidgetPart::Stack);
  }
  if (std::optional<JsonNode> components = node.Find("components")) {
    if (!components->IsArray()) components->Fail("expected a list of components");
    // Only the nodes are kept here; their types and fields are read by ReadGameParts.
    widget.componentNodes.reserve(components->Size());
    for (size_t i = 0; i < components->Size(); ++i) {
      widget.componentNodes.push_back(components->At(i));
    }
  }
  if (std::optional<JsonNode> children = node.Find("children")) {
    widget.children.reserve(children->Size());
    for (size_t i = 0; i < children->Size(); ++i) {
      Widget child = ReadWidget(children->At(i), /*isRoot=*/false);
      // Names need to be unique only among siblings, so that a path leads to one widget:
      // "Rewards/Amount" and "Costs/Amount" can stand together.
      for (const Widget& sibling : widget.children) {
        if (sibling.name == child.name) {
          children->At(i)["name"].Fail("another widget here is already named \"" + child.name +
                                       "\"");
        }
      }
      widget.children.push_back(std::move(child));
    }
  }
  return widget;
}

void WidgetLayout::Build(engine::Entity& root) const {
  // A copy built straight into a live scene wakes only once it is whole, as an instantiated
  // template does: a component's OnCreate finds its fields set.
  const bool wakesWhenBuilt = root.ActiveInHierarchy();
  if (wakesWhenBuilt) root.SetActive(false);
  std::vector<BuiltWidget> built;
  Apply(root_, root, built);
  // Every component exists before any field names one, and every field is set before an action
  // is bound to what it acts on.
  std::vector<engine::Component*> added;
  // This loop and the next walk built and each widget's components in the same order, so next
  // pairs every component with its declaration: widgets with 2, 0 and 1 components fill added[0],
  // added[1] and added[2]. Change one loop and the other must follow.
  for (const BuiltWidget& at : built) {
    for (const DeclaredComponent& declared : at.widget->components) {
      added.push_back(&components_->Add(*declared.kind, *at.entity));
    }
  }
  // Lets the field setters find other widgets of this same copy by path.
  const BuiltLayout copy{root};
  size_t next = 0;
  for (const BuiltWidget& at : built) {
    for (const DeclaredComponent& declared : at.widget->components) {
      engine::Component& component = *added[next++];
      for (const FieldSetter& set : declared.fields) set(component, copy, *at.entity);
    }
  }
  for (const BuiltWidget& at : built) {
    // The button is there: onClickNode is read only from a button object, which also sets
    // buttonInteractable, so Apply has added the Button. The slider below follows the same rule.
    if (at.widget->onClick)
      at.widget->onClick(at.entity->GetComponent<engine::Button>()->onClick, *at.entity);
    if (at.widget->onValueChanged) {
      at.widget->onValueChanged(at.entity->GetComponent<engine::Slider>()->onValueChanged,
                                *at.entity);
    }
  }
  // A top widget declared inactive stays off, and a root that was not active in its hierarchy
  // before is not switched on here.
  if (wakesWhenBuilt && root_.active) root.SetActive(true);
}

// Adds one widget's engine parts to its entity, then creates and fills its children. The pointers
// put in built lead into the layout's own tree and serve for the one Build call.
void WidgetLayout::Apply(const Widget& widget, engine::Entity& entity,
                         std::vector<BuiltWidget>& built) {
  // Recorded before the children, so built lists parents ahead of what lies below them.
  built.push_back({&widget, &entity});
  auto& rect = entity.AddComponent<engine::RectTransform>();
  if (widget.stretch) {
    rect.Stretch(*widget.stretch);
  } else {
    rect.SetAnchored(widget.anchor, widget.size, widget.offset);
    // Set after SetAnchored, which is given only the one anchor, so that call cannot overwrite it.
    if (widget.anchorMax) rect.anchorMax = *widget.anchorMax;
  }
  if (widget.pivot) rect.pivot = *widget.pivot;
  rect.fitMargin = widget.fit;
  if (widget.canvasSortOrder)
    entity.AddComponent<engine::Canvas>().sortOrder = *widget.canvasSortOrder;
  if (widget.group) {
    auto& group = entity.AddComponent<engine::CanvasGroup>();
    group.alpha = widget.group->alpha;
    group.interactable = widget.group->interactable;
    group.blocksRaycasts = widget.group->blocksRaycasts;
  }
  if (widget.image) {
    auto& image = entity.AddComponent<engine::Image>();
    image.sprite = widget.image->sprite;
    image.color = widget.image->color;
    image.fillAmount = widget.image->fill;
    image.fillMethod = widget.image->fillMethod;
    image.raycastTarget = widget.image->raycast;
  }
  if (widget.text) {
    auto& text = entity.AddComponent<engine::Text>();
    text.text = widget.text->text;
    text.fontSize = widget.text->size;
    text.color = widget.text->color;
    text.alignment = widget.text->align;
    text.raycastTarget = widget.text->raycast;
  }
  if (widget.buttonInteractable) {
    entity.AddComponent<engine::Button>().interactable = *widget.buttonInteractable;
  }
  if (widget.slider) {
    auto& slider = entity.AddComponent<engine::Slider>();
    slider.minValue = widget.slider->min;
    slider.maxValue = widget.slider->max;
    slider.wholeNumbers = widget.slider->whole;
    slider.interactable = widget.slider->interactable;
    // The value goes in after the limits and wholeNumbers, so the slider already has its own range
    // when it arrives.
    slider.SetValueWithoutNotify(widget.slider->value);
  }
  if (widget.stack) {
    auto& stack = entity.AddComponent<engine::StackLayout>();
    stack.direction = widget.stack->direction;
    stack.spacing = widget.stack->spacing;
    stack.wrap = widget.stack->wrap;
  }
  for (const Widget& child : widget.children) {
    Apply(child, entity.CreateChild(child.name), built);
  }
  if (!widget.active) entity.SetActive(false);
}

// Gives the top widget for an empty path and null as soon as a name has no match.
const WidgetLayout::Widget* WidgetLayout::Find(std::string_view path) const {
  const Widget* at = &root_;
  const bool found = ForEachPathName(path, [&at](std::string_view name) {
    const Widget* parent = at;
    // Cleared before the search, so a level without a match leaves null, which ends the walk.
    at = nullptr;
    for (const Widget& child : parent->children) {
      if (child.name == name) at = &child;
    }
    return at != nullptr;
  });
  return found ? at : nullptr;
}

// The check happens now, at the call; the slot keeps its own copy of the path and can be used on
// any entity this layout was built on.
WidgetSlot<engine::Entity> WidgetLayout::Place(std::string_view path) const {
  Expect(path, WidgetPart::Rect);
  return WidgetSlot<engine::Entity>(std::string(path));
}

// Fails at the layout's place in its file, which Read stored in where_, telling a missing widget
// from one that lacks the part.
void WidgetLayout::Expect(std::string_view path, WidgetPart part) const {
  const Widget* widget = Find(path);
  std::string shown = path.empty() ? "its top widget" : "the widget \"" + std::string(path) + "\"";
  if (!widget) where_->Fail("the layout \"" + id_ + "\" needs " + shown);
  if (!widget->facts.Carries(part)) {
    where_->Fail("in the layout \"" + id_ + "\", " + shown + " needs " +
                 std::string(WIDGET_PART_NAMES[static_cast<size_t>(part)]));
  }
}

}  // namespace content
