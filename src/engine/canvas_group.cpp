/*
 * Answers for a widget by walking from its entity up to the root and reading the group at each
 * level. Groups whose own flag is off are skipped; with no groups at all, everything is allowed
 * and alpha is 1.
 */
#include "engine/canvas_group.h"

#include "engine/entity.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->GetParent()) {
    const auto* group = e->GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->interactable) return false;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->GetParent()) {
    const auto* group = e->GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->blocksRaycasts) return false;
  }
  return true;
}

float CanvasGroup::CombinedAlpha(const Entity& entity) {
  float alpha = 1;
  for (const Entity* e = &entity; e; e = e->GetParent()) {
    const auto* group = e->GetComponent<CanvasGroup>();
    // Two groups at 0.5 give 0.25.
    if (group && group->Enabled()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace engine
