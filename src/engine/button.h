#pragma once

#include "engine/component.h"
#include "engine/content_event.h"

namespace engine {

// A widget that raises onClick when a press and its release both land on it. Presses reach it
// through a raycast target (an image or a text) on its entity or below it.
class Button : public Component {
 public:
  bool interactable = true;
  ContentEvent<> onClick;

  // Enabled, on an active entity, interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
};

}  // namespace engine
