#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "content/action_registry.h"
#include "content/json_node.h"
#include "content/layout_scope.h"
#include "engine/component.h"
#include "engine/content_event.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/object.h"

namespace game {
class Item;
}

namespace content {

// Sets one field of a component in a built copy of its layout; self is the component's widget.
using FieldSetter =
    std::function<void(engine::Component&, const BuiltLayout&, engine::Entity& self)>;

// A component as a layout declares it: what to add, and its fields as read and checked.
struct DeclaredComponent {
  const ComponentKind* kind = nullptr;
  std::vector<FieldSetter> fields;
};

// The game's components that a layout may add to its widgets by name, with the fields a designer
// may set on each: widgets of the layout by path, templates by id, items by key, events by the
// actions they call, and plain numbers, flags and texts. The behaviour stays in the component; a
// field the registry does not list is refused with its place.
class ComponentRegistry {
  struct Type;

 public:
  // Reads and checks a field's value; what it gives sets the field in each built copy.
  using FieldReader = std::function<FieldSetter(const JsonNode& value, const LayoutScope& scope,
                                                std::string_view selfPath)>;

  template <class T>
  class Registration {
   public:
    Registration(const ComponentRegistry& registry, Type& type)
        : registry_(registry), type_(type) {}

    // A field set from the content, by the kind of its member (which may be a base class's).
    template <class M, class C>
    Registration& Field(std::string name, M C::*member) {
      static_assert(std::is_base_of_v<C, T>);
      const ComponentRegistry* registry = &registry_;
      type_.fields[std::move(name)] = [registry, member](const JsonNode& value,
                                                         const LayoutScope& scope,
                                                         std::string_view selfPath) {
        auto set = registry->ReadValue<M>(value, scope, selfPath);
        return FieldSetter([member, set = std::move(set)](engine::Component& component,
                                                          const BuiltLayout& built,
                                                          engine::Entity& self) {
          set(static_cast<T&>(component).*member, built, self);
        });
      };
      return *this;
    }
    // A field given by the U of a widget, which `bind` sets wherever it belongs.
    template <class U, class Bind>
    Registration& Widget(std::string name, Bind bind) {
      const ComponentRegistry* registry = &registry_;
      type_.fields[std::move(name)] = [registry, bind](const JsonNode& value,
                                                       const LayoutScope& scope, std::string_view) {
        const std::string path = registry->WidgetPath<U>(value, scope);
        return FieldSetter(
            [path, bind](engine::Component& component, const BuiltLayout& built, engine::Entity&) {
              if (U* widget = Resolve<U>(built.Widget(path)))
                bind(static_cast<T&>(component), *widget);
            });
      };
      return *this;
    }
    // A field whose value read turns into what set gives the component.
    template <class V, class Read, class Set>
    Registration& Parsed(std::string name, Read read, Set set) {
      type_.fields[std::move(name)] = [read, set](const JsonNode& value, const LayoutScope&,
                                                  std::string_view) {
        V parsed = read(value);
        return FieldSetter(
            [parsed, set](engine::Component& component, const BuiltLayout&, engine::Entity&) {
              set(static_cast<T&>(component), parsed);
            });
      };
      return *this;
    }
    // Sets what every copy takes from the rest of the content, before the layout's fields.
    Registration& Init(std::function<void(T&)> init) {
      type_.inits.push_back([init = std::move(init)](engine::Component& component) {
        init(static_cast<T&>(component));
      });
      return *this;
    }

   private:
    const ComponentRegistry& registry_;
    Type& type_;
  };

  explicit ComponentRegistry(const ActionRegistry& actions) : actions_(actions) {}
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  template <class T>
  Registration<T> Add(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    auto type = std::make_unique<Type>();
    type->kind.name = name;
    type->kind.asked = AskedTypes::ConvertsTo<T>();
    type->add = [](engine::Entity& entity) -> engine::Component& {
      return entity.AddComponent<T>();
    };
    Type& kept = *type;
    names_[std::type_index(typeid(T))] = name;
    Insert(std::move(name), std::move(type));
    return Registration<T>(*this, kept);
  }

  // The kind a layout names in "type", failing at its place when there is none.
  const ComponentKind& Kind(const JsonNode& type) const;
  // Reads {"type": ..., fields ...} for the widget at selfPath, every field checked.
  DeclaredComponent Read(const JsonNode& node, const LayoutScope& scope,
                         std::string_view selfPath) const;
  // Adds the declared component to a widget of a built copy, with what it takes from the content.
  engine::Component& Add(const ComponentKind& kind, engine::Entity& entity) const;

  const ActionRegistry& Actions() const { return actions_; }

 private:
  struct Type {
    ComponentKind kind;
    std::function<engine::Component&(engine::Entity&)> add;
    std::vector<std::function<void(engine::Component&)>> inits;
    std::map<std::string, FieldReader, std::less<>> fields;
  };
  template <class M>
  using Setter = std::function<void(M&, const BuiltLayout&, engine::Entity& self)>;

  template <class M>
  struct IsRef : std::false_type {};
  template <class U>
  struct IsRef<engine::Ref<U>> : std::true_type {
    using Target = U;
  };
  template <class M>
  struct IsEvent : std::false_type {};
  template <class... Args>
  struct IsEvent<engine::ContentEvent<Args...>> : std::true_type {};

  template <class U>
  static U* Resolve(engine::Entity& widget) {
    if constexpr (std::is_same_v<U, engine::Entity>) {
      return &widget;
    } else {
      return widget.GetComponent<U>();
    }
  }
  // A path of the layout whose widget carries a U.
  template <class U>
  std::string WidgetPath(const JsonNode& value, const LayoutScope& scope) const {
    std::string path = value.String();
    std::string shown;
    if constexpr (PartOf<U>().has_value()) {
      shown = WIDGET_PART_NAMES[static_cast<size_t>(*PartOf<U>())];
    } else {
      shown = "a component " + NameOf(typeid(U));
    }
    scope.Expect<U>(value, path, shown);
    return path;
  }

  template <class M>
  Setter<M> ReadValue(const JsonNode& value, const LayoutScope& scope,
                      std::string_view selfPath) const {
    if constexpr (IsRef<M>::value) {
      using U = typename IsRef<M>::Target;
      return [path = WidgetPath<U>(value, scope)](M& field, const BuiltLayout& built,
                                                  engine::Entity&) {
        field = Resolve<U>(built.Widget(path));
      };
    } else if constexpr (std::is_pointer_v<M> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<M>>,
                                        engine::EntityTemplate>) {
      const engine::EntityTemplate* const* slot = TemplateSlot(value, scope);
      return [slot](M& field, const BuiltLayout&, engine::Entity&) { field = *slot; };
    } else if constexpr (std::is_pointer_v<M> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<M>>, game::Item>) {
      game::Item* item = FindItem(value, scope);
      return [item](M& field, const BuiltLayout&, engine::Entity&) { field = item; };
    } else if constexpr (IsEvent<M>::value) {
      return ReadEvent(value, scope, selfPath, static_cast<M*>(nullptr));
    } else {
      M read = ReadPlain<M>(value);
      return [read](M& field, const BuiltLayout&, engine::Entity&) { field = read; };
    }
  }
  template <class... Args>
  Setter<engine::ContentEvent<Args...>> ReadEvent(const JsonNode& value, const LayoutScope& scope,
                                                  std::string_view selfPath,
                                                  engine::ContentEvent<Args...>*) const {
    auto bind = actions_.Read<Args...>(value, scope, selfPath);
    return [bind](engine::ContentEvent<Args...>& event, const BuiltLayout&, engine::Entity& self) {
      bind(event, self);
    };
  }
  template <class M>
  static M ReadPlain(const JsonNode& value) {
    if constexpr (std::is_same_v<M, bool>) {
      return value.Bool();
    } else if constexpr (std::is_same_v<M, std::string>) {
      return value.String();
    } else if constexpr (std::is_integral_v<M>) {
      return static_cast<M>(value.Int());
    } else if constexpr (std::is_floating_point_v<M>) {
      return static_cast<M>(value.Float());
    } else {
      static_assert(sizeof(M) == 0, "give this field a reader of its own with Widget or Init");
    }
  }

  // The type a layout names in "type", failing at its place when there is none.
  const Type& TypeOf(const JsonNode& type) const;
  // A slot that holds the named template once every file is read; its absence is a load error.
  const engine::EntityTemplate* const* TemplateSlot(const JsonNode& value,
                                                    const LayoutScope& scope) const;
  game::Item* FindItem(const JsonNode& value, const LayoutScope& scope) const;
  std::string NameOf(std::type_index type) const;
  void Insert(std::string name, std::unique_ptr<Type> type);

  const ActionRegistry& actions_;
  std::map<std::string, std::unique_ptr<Type>, std::less<>> types_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace content
