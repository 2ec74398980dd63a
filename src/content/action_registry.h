#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "content/json_node.h"
#include "content/layout_scope.h"
#include "engine/content_event.h"
#include "engine/entity.h"
#include "engine/log.h"

namespace content {

// The things a designer's button or popup event may do, by name ("level.restart"). The code keeps
// the behaviour; the content says which event calls which action. An action acts on the nearest
// component of its kind at or above the widget of the event, or on nothing (a global action); both
// are checked against the layout when the content loads.
class ActionRegistry {
 public:
  // Binds a read action list to an event of a built copy; self is the widget of the event.
  template <class... Args>
  using Binder = std::function<void(engine::ContentEvent<Args...>&, engine::Entity& self)>;

  // An action on the nearest T, called with what the event passes: act(T&, Args...).
  template <class T, class... Args, class Act>
  void On(std::string name, std::string targetName, Act act) {
    Action action{typeid(void(Args...)), std::move(targetName),
                  [](const LayoutScope& scope, std::string_view path) {
                    return scope.CarriedAtOrAbove<T>(path);
                  },
                  nullptr};
    action.make = std::make_shared<const Maker<Args...>>(
        [act = std::move(act)](engine::Entity& self) -> Made<Args...> {
          T* target = self.GetComponentInParent<T>();
          if (!target) return {nullptr, nullptr};
          return {target, [target, act](Args... args) { act(*target, args...); }};
        });
    Add(std::move(name), std::move(action));
  }
  // An action that needs nothing of the widget: act(Args...).
  template <class... Args, class Act>
  void Global(std::string name, Act act) {
    Action action{typeid(void(Args...)), "", nullptr, nullptr};
    action.make = std::make_shared<const Maker<Args...>>(
        [act = std::move(act)](engine::Entity& self) -> Made<Args...> {
          return {&self, [act](Args... args) { act(args...); }};
        });
    Add(std::move(name), std::move(action));
  }

  // Reads one action name, or a list of them called in turn, for an event that passes Args...
  // at the widget `path`. Every name must be registered, take nothing or what the event passes,
  // and find what it acts on in the layout.
  template <class... Args>
  Binder<Args...> Read(const JsonNode& value, const LayoutScope& scope,
                       std::string_view path) const {
    std::vector<std::function<Made<Args...>(engine::Entity&)>> makers;
    auto readOne = [&](const JsonNode& name) {
      const Action& action = Find(name);
      if (action.fits && !action.fits(scope, path)) {
        name.Fail("the action \"" + name.String() + "\" needs " + action.targetName +
                  " at or above the " + LayoutScope::Named(path) + " in the layout \"" +
                  scope.LayoutId() + "\"");
      }
      if (action.takes == typeid(void(Args...))) {
        makers.push_back(*static_cast<const Maker<Args...>*>(action.make.get()));
      } else if (action.takes == typeid(void())) {
        const auto& plain = *static_cast<const Maker<>*>(action.make.get());
        makers.push_back([plain](engine::Entity& self) -> Made<Args...> {
          auto [owner, call] = plain(self);
          if (!call) return {nullptr, nullptr};
          return {owner, [call = call](Args...) { call(); }};
        });
      } else {
        name.Fail("the action \"" + name.String() + "\" does not take what this event passes");
      }
    };
    if (value.IsArray()) {
      if (value.Size() == 0) value.Fail("an empty list of actions: leave the event out instead");
      for (size_t i = 0; i < value.Size(); ++i) readOne(value.At(i));
    } else {
      readOne(value);
    }
    return [makers = std::move(makers), where = value.Path()](engine::ContentEvent<Args...>& event,
                                                              engine::Entity& self) {
      for (const auto& make : makers) {
        auto [owner, call] = make(self);
        if (!call) {
          engine::Log::Error("The action at " + where + " found nothing to act on");
          continue;
        }
        event.AddContentListener(owner, std::move(call));
      }
    };
  }

  // Every registered name, for messages and for a designer's list.
  std::vector<std::string> Names() const;

 private:
  template <class... Args>
  using Made = std::pair<const engine::Object*, std::function<void(Args...)>>;
  template <class... Args>
  using Maker = std::function<Made<Args...>(engine::Entity& self)>;

  struct Action {
    std::type_index takes;   // void(Args...) of what it is called with
    std::string targetName;  // what it acts on, for messages; empty for a global action
    std::function<bool(const LayoutScope&, std::string_view path)> fits;
    std::shared_ptr<const void> make;  // a Maker<Args...> of the signature `takes`
  };

  void Add(std::string name, Action action);
  const Action& Find(const JsonNode& name) const;

  std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace content
