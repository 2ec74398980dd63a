/*
 * Decides whether a button reacts: its own state first, then the groups above.
 */
#include "engine/button.h"

#include "engine/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetEntity());
}

}  // namespace engine
