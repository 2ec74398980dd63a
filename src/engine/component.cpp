/*
 * Passes a component's enabling and task requests to the runtime and its scheduler.
 */
#include "engine/component.h"

#include "engine/entity.h"
#include "engine/runtime.h"

namespace engine {

Runtime& Component::GetRuntime() const {
  return entity_->GetRuntime();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation, or under an inactive entity, only the flag changes here.
  if (!created_ || !entity_->ActiveInHierarchy()) return;
  if (enabled) {
    GetRuntime().EnableComponent(*this);
  } else {
    GetRuntime().DisableComponent(*this);
  }
}

TaskHandle Component::StartTask(Task task) {
  // The component goes along as owner, which is what StopAllTasks names its tasks by.
  return GetRuntime().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) {
  GetRuntime().Tasks().Stop(handle);
}

void Component::StopAllTasks() {
  GetRuntime().Tasks().StopAllOf(*this);
}

}  // namespace engine
