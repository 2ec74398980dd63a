#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/action_registry.h"
#include "content/component_registry.h"
#include "content/content_error.h"
#include "content/json_node.h"
#include "content/layout_scope.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/stack_layout.h"
#include "engine/text.h"

namespace content {

template <class T>
class WidgetSlot;
class GameContent;

// Calls step with each name of a widget path ("Rewards/Amount") in turn, while it returns true.
template <class Step>
bool ForEachPathName(std::string_view path, Step step) {
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (!step(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// A tree of widgets as a designer laid it out: where each one sits, what it shows, the game's
// components it carries with their fields, and the actions its buttons and events call. Every
// name, path and action is checked when the content loads, so a renamed widget stops start-up
// instead of failing in the middle of a run. Scene builders still find the widgets they wire to
// the rest of a scene by path ("Rewards/Amount").
class WidgetLayout {
 public:
  // Without the game's content a layout may carry no components or actions.
  static WidgetLayout Read(const JsonNode& node, GameContent* content = nullptr);

  const std::string& Id() const { return id_; }
  // Gives root the top widget's parts and creates the widgets below it as children, with their
  // components, fields and actions.
  void Build(engine::Entity& root) const;
  // A widget that must exist and carry T; fails naming the layout when it does not.
  template <class T>
  WidgetSlot<T> Slot(std::string_view path) const {
    Expect(path, PartOf<T>().value_or(WidgetPart::Rect));
    return WidgetSlot<T>(std::string(path));
  }
  // The entity of a widget that must exist.
  WidgetSlot<engine::Entity> Place(std::string_view path) const;

 private:
  class Scope;

  struct Widget {
    std::string name;
    bool active = true;
    std::optional<float> stretch;
    engine::Vec2 anchor{0.5f, 0.5f};
    // Given as [[x, y], [x, y]]: the anchors lie apart, and size is what the rectangle spans
    // beyond them (as RectTransform::sizeDelta).
    std::optional<engine::Vec2> anchorMax;
    engine::Vec2 size{100, 100};
    engine::Vec2 offset;
    std::optional<engine::Vec2> pivot;
    std::optional<float> fit;  // the margin it keeps whole within; see RectTransform::fitMargin
    struct ImagePart {
      std::string sprite;
      engine::Color color = engine::Color::White();
      float fill = 1;
      engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
      bool raycast = true;
    };
    std::optional<ImagePart> image;
    struct TextPart {
      std::string text;
      float size = 36;
      engine::Color color = engine::Color::White();
      engine::TextAlignment align = engine::TextAlignment::Center;
      bool raycast = false;  // a label never takes a press from what lies under it
    };
    std::optional<TextPart> text;
    std::optional<bool> buttonInteractable;
    struct SliderPart {
      float min = 0, max = 1, value = 0;
      bool whole = false;
      bool interactable = true;  // false for a meter that only shows a value
    };
    std::optional<SliderPart> slider;
    struct GroupPart {
      float alpha = 1;
      bool interactable = true, blocksRaycasts = true;
    };
    std::optional<GroupPart> group;
    std::optional<int> canvasSortOrder;
    struct StackPart {
      engine::StackLayout::Direction direction = engine::StackLayout::Direction::Row;
      float spacing = 0;
      bool wrap = false;
    };
    std::optional<StackPart> stack;
    std::vector<Widget> children;

    // What the checks of fields and actions see of it.
    WidgetFacts facts;
    std::vector<JsonNode> componentNodes;
    std::vector<DeclaredComponent> components;
    std::optional<JsonNode> onClickNode;
    ActionRegistry::Binder<> onClick;
    std::optional<JsonNode> onValueChangedNode;
    ActionRegistry::Binder<float> onValueChanged;
  };
  // A widget of a built copy, in the order of the tree.
  struct BuiltWidget {
    const Widget* widget;
    engine::Entity* entity;
  };

  static Widget ReadWidget(const JsonNode& node, bool isRoot);
  // Reads what the widget and those below it carry of the game's, once the whole tree is known.
  void ReadGameParts(Widget& widget, const std::string& path, const Scope& scope,
                     std::vector<ContentError>& problems);
  static void Apply(const Widget& widget, engine::Entity& entity, std::vector<BuiltWidget>& built);
  const Widget* Find(std::string_view path) const;
  void Expect(std::string_view path, WidgetPart part) const;
  const ComponentRegistry* components_ = nullptr;

  std::string id_;
  Widget root_;
  std::optional<JsonNode> where_;  // for messages that name the layout's place in its file
};

// A widget's component found again in a built copy of its layout.
template <class T>
class WidgetSlot {
 public:
  explicit WidgetSlot(std::string path) : path_(std::move(path)) {}
  T& In(engine::Entity& root) const {
    engine::Entity& entity = FindEntity(root);
    if constexpr (std::is_same_v<T, engine::Entity>) {
      return entity;
    } else {
      return *entity.GetComponent<T>();
    }
  }

 private:
  engine::Entity& FindEntity(engine::Entity& root) const {
    engine::Entity* at = &root;
    ForEachPathName(path_, [&at](std::string_view name) {
      at = at->FindChild(name);
      return true;
    });
    return *at;  // the path was checked against the layout it was built from
  }
  std::string path_;
};

}  // namespace content
