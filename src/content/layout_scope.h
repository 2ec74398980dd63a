#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

namespace engine {
class VideoPlayer;
}
namespace platform {
class PurchaseButton;
}
namespace game {
class BoxOpener;
class BoxOpenerButton;
class ChestUI;
class ContinueLevel;
class CustomPopup;
class DiceRollUI;
class DiceUI;
class GameLostPopup;
class GameStartPopup;
class GameWonPopup;
class LevelupPopup;
class Openable;
class PlayHold;
class PlayLevel;
class PurchaseAbleItem;
class RestartLevel;
class RewardBox;
class ShopListener;
class SimulatedStoreCard;
class StartScreen;
class Tutorial;
}  // namespace game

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

// A list of types, each known by its place in it.
template <class... Types>
struct TypeList {
  static constexpr size_t SIZE = sizeof...(Types);
  // SIZE when U is not listed.
  template <class U>
  static constexpr size_t IndexOf() {
    size_t index = 0;
    (void)((std::is_same_v<U, Types> ? false : (++index, true)) && ...);
    return index;
  }
  // A bit for each listed type that a T* converts to: T itself and its public bases.
  template <class T>
  static constexpr uint64_t ConvertsTo() {
    uint64_t bits = 0;
    size_t index = 0;
    ((bits |= static_cast<uint64_t>(std::is_convertible_v<T*, Types*>) << index++), ...);
    return bits;
  }
};

// The game's components that a layout asks whether a widget carries: what its actions act on and
// what its fields name. Listed so that each kind knows its answers when it is registered; a type
// asked about that is missing here fails to compile where it is asked.
using AskedTypes =
    TypeList<engine::VideoPlayer, platform::PurchaseButton, game::BoxOpener, game::BoxOpenerButton,
             game::ChestUI, game::ContinueLevel, game::CustomPopup, game::DiceRollUI, game::DiceUI,
             game::GameLostPopup, game::GameStartPopup, game::GameWonPopup, game::LevelupPopup,
             game::Openable, game::PlayHold, game::PlayLevel, game::PurchaseAbleItem,
             game::RestartLevel, game::RewardBox, game::ShopListener, game::SimulatedStoreCard,
             game::StartScreen, game::Tutorial>;
static_assert(AskedTypes::SIZE <= 64, "one bit a type");

// A game component that a layout may add to a widget by its name.
struct ComponentKind {
  std::string name;
  // AskedTypes::ConvertsTo of the component's type.
  uint64_t asked = 0;

  template <class U>
  bool Is() const {
    constexpr size_t index = AskedTypes::IndexOf<U>();
    static_assert(index < AskedTypes::SIZE, "list the type in AskedTypes");
    return (asked >> index & 1) != 0;
  }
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
