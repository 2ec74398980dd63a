/*
 * Keeps actions by unique name and looks them up for content; a name used twice throws, and an
 * unknown one is reported at its JSON node.
 */
#include "content/action_registry.h"

#include <stdexcept>

namespace content {

void ActionRegistry::Add(std::string name, Action action) {
  // The name is copied, not moved, because the message below still needs it.
  if (!actions_.emplace(name, std::move(action)).second) {
    throw std::logic_error("the action \"" + name + "\" is registered twice");
  }
}

const ActionRegistry::Action& ActionRegistry::Find(const JsonNode& name) const {
  const std::string wanted = name.Id();
  auto found = actions_.find(wanted);
  // Fail must not return, as the next line dereferences the iterator.
  if (found == actions_.end()) name.Fail("there is no action \"" + wanted + "\"");
  return found->second;
}

std::vector<std::string> ActionRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, action] : actions_) names.push_back(name);
  return names;
}

}  // namespace content
