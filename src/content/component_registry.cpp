/*
 * Keeps component types by name and turns a layout's JSON into components. Read looks up the type,
 * checks each field and collects setters without touching an entity; Add then creates the
 * component on a widget and runs the type's inits. Both rely on the Type objects that registration
 * fills in, so types must be registered first.
 */
#include "content/component_registry.h"

#include <stdexcept>

#include "content/game_content.h"

namespace content {

void ComponentRegistry::Insert(std::string name, std::unique_ptr<Type> type) {
  if (!types_.emplace(name, std::move(type)).second) {
    throw std::logic_error("the component \"" + name + "\" is registered twice");
  }
}

const ComponentRegistry::Type& ComponentRegistry::TypeOf(const JsonNode& type) const {
  const std::string name = type.Id();
  auto found = types_.find(name);
  if (found == types_.end()) type.Fail("there is no component \"" + name + "\"");
  return *found->second;
}

const ComponentKind& ComponentRegistry::Kind(const JsonNode& type) const {
  return TypeOf(type).kind;
}

DeclaredComponent ComponentRegistry::Read(const JsonNode& node, const LayoutScope& scope,
                                          std::string_view selfPath) const {
  if (!node.IsObject()) node.Fail("expected a component: {\"type\": ..., its fields ...}");
  const Type& type = TypeOf(node["type"]);
  DeclaredComponent declared;
  // Points into the Type the registry holds on the heap, so it stays valid as more types are
  // registered, but not past the registry's life.
  declared.kind = &type.kind;
  node.ForEachField([&](const std::string& key, const JsonNode& value) {
    if (key == "type") return;
    auto field = type.fields.find(key);
    if (field == type.fields.end()) {
      value.Fail("a " + type.kind.name + " has no field \"" + key + "\"");
    }
    declared.fields.push_back(field->second(value, scope, selfPath));
  });
  return declared;
}

engine::Component& ComponentRegistry::Add(const ComponentKind& kind, engine::Entity& entity) const {
  // The lookup is unchecked, so kind must belong to a type registered here, such as one that Kind
  // or Read gave.
  const Type& type = *types_.find(kind.name)->second;
  engine::Component& added = type.add(entity);
  for (const auto& init : type.inits) init(added);
  return added;
}

const engine::EntityTemplate* const* ComponentRegistry::TemplateSlot(
    const JsonNode& value, const LayoutScope& scope) const {
  return scope.Content().TemplateSlot(value);
}

game::Item* ComponentRegistry::FindItem(const JsonNode& value, const LayoutScope& scope) const {
  game::Item* item = scope.Content().FindItem(value.Id());
  if (!item) value.Fail("there is no item \"" + value.String() + "\"");
  return item;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
  auto found = names_.find(type);
  // An unregistered type still reads well in WidgetPath's text: "a component of the kind it
  // needs".
  return found == names_.end() ? std::string("of the kind it needs") : found->second;
}

}  // namespace content
