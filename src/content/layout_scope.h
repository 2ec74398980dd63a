#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "content/json_node.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/stack_layout.h"
#include "engine/text.h"

namespace content {

class GameContent;

// The engine's own parts a widget may carry, each under its own key in a layout.
enum class WidgetPart { Rect, Image, Text, Button, Slider, Group, Canvas, Stack };

inline constexpr std::array<std::string_view, 8> WIDGET_PART_NAMES = {
    "a rectangle", "an image", "a text", "a button", "a slider", "a group", "a canvas", "a stack"};

// The part that holds an engine component of type T, or none for the game's components.
template <class T>
constexpr std::optional<WidgetPart> PartOf() {
  if constexpr (std::is_same_v<T, engine::Entity> || std::is_same_v<T, engine::RectTransform>)
    return WidgetPart::Rect;
  if constexpr (std::is_same_v<T, engine::Image>) return WidgetPart::Image;
  if constexpr (std::is_same_v<T, engine::Text>) return WidgetPart::Text;
  if constexpr (std::is_same_v<T, engine::Button>) return WidgetPart::Button;
  if constexpr (std::is_same_v<T, engine::Slider>) return WidgetPart::Slider;
  if constexpr (std::is_same_v<T, engine::CanvasGroup>) return WidgetPart::Group;
  if constexpr (std::is_same_v<T, engine::Canvas>) return WidgetPart::Canvas;
  if constexpr (std::is_same_v<T, engine::StackLayout>) return WidgetPart::Stack;
  return std::nullopt;
}

// A game component that a layout may add to a widget by its name.
struct ComponentKind {
  std::string name;
  // Throws a null pointer of the component's type, so that Is<U> can ask the language whether
  // the type is a U without an instance of it.
  void (*throwAsPointer)() = nullptr;

  template <class U>
  bool Is() const {
    // Asked again for every widget under the kind's; a throw costs microseconds, a cold one more.
    const std::type_index asked(typeid(U));
    for (const auto& [type, answer] : answers_) {
      if (type == asked) return answer;
    }
    bool answer = false;
    try {
      throwAsPointer();
    } catch (U*) {
      answer = true;
    } catch (...) {
    }
    answers_.emplace_back(asked, answer);
    return answer;
  }

 private:
  mutable std::vector<std::pair<std::type_index, bool>> answers_;
};

// What one widget of a layout carries, as read from its file.
struct WidgetFacts {
  std::vector<WidgetPart> parts;
  std::vector<const ComponentKind*> components;

  bool Carries(WidgetPart part) const {
    return part == WidgetPart::Rect || std::find(parts.begin(), parts.end(), part) != parts.end();
  }
  template <class U>
  bool Declares() const {
    if constexpr (PartOf<U>().has_value()) {
      return Carries(*PartOf<U>());
    } else {
      for (const ComponentKind* kind : components) {
        if (kind->Is<U>()) return true;
      }
      return false;
    }
  }
};

// What a component's field or an action may ask of the layout it is read in, so that every widget,
// template and item it names is checked when the content loads rather than when it is shown.
class LayoutScope {
 public:
  virtual ~LayoutScope() = default;
  // The widget at a path from the layout's top widget ("" is the top one), or none.
  virtual const WidgetFacts* Find(std::string_view path) const = 0;
  virtual const std::string& LayoutId() const = 0;
  virtual GameContent& Content() const = 0;

  // Fails at where unless the widget at path exists and carries a U, which `shown` names.
  template <class U>
  void Expect(const JsonNode& where, std::string_view path, std::string_view shown) const {
    const WidgetFacts* widget = Find(path);
    const std::string named = Named(path);
    if (!widget) where.Fail("the layout \"" + LayoutId() + "\" has no " + named);
    if (!widget->Declares<U>()) {
      where.Fail("in the layout \"" + LayoutId() + "\", the " + named + " needs " +
                 std::string(shown));
    }
  }
  // Whether the widget at path, or one it lies in, carries a U.
  template <class U>
  bool CarriedAtOrAbove(std::string_view path) const {
    for (std::optional<std::string_view> at = path; at; at = ParentOf(*at)) {
      if (const WidgetFacts* widget = Find(*at); widget && widget->Declares<U>()) return true;
    }
    return false;
  }
  static std::string Named(std::string_view path) {
    return path.empty() ? "top widget" : "widget \"" + std::string(path) + "\"";
  }

 private:
  static std::optional<std::string_view> ParentOf(std::string_view path) {
    if (path.empty()) return std::nullopt;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
};

// A built copy of a layout, as its fields and actions bind to it.
struct BuiltLayout {
  engine::Entity& root;
  // The widget at a path that was checked against the layout it was built from.
  engine::Entity& Widget(std::string_view path) const;
};

}  // namespace content
