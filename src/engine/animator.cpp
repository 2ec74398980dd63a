/*
 * Stores named parameters and lists the animator in the render registry while it is enabled.
 * Writers create a parameter on first use, while const readers get defaults for unknown names.
 */
#include "engine/animator.h"

#include "engine/render_registry.h"

namespace engine {

void Animator::OnEnable() {
  RenderRegistry::Get().Add(*this);
}

void Animator::OnDisable() {
  RenderRegistry::Get().Remove(*this);
}

Animator::Parameter& Animator::Find(std::string_view name) {
  for (Parameter& parameter : parameters_) {
    if (parameter.name == name) return parameter;
  }
  // Growing the vector may move its elements, so a reference from Find holds only until the next
  // new name.
  parameters_.push_back({std::string(name)});
  return parameters_.back();
}

const Animator::Parameter& Animator::Peek(std::string_view name) const {
  static const Parameter none;
  for (const Parameter& parameter : parameters_) {
    if (parameter.name == name) return parameter;
  }
  return none;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  Parameter& parameter = Find(name);
  bool wasSet = parameter.trigger;
  parameter.trigger = false;
  return wasSet;
}

}  // namespace engine
