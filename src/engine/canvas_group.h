#pragma once

#include "engine/component.h"

namespace engine {

class Entity;

// Switches a whole subtree of widgets at once: a group that is not interactable keeps its buttons
// and sliders from reacting (they still block presses); one that does not block raycasts lets
// presses through to whatever lies behind. Alpha multiplies down the tree when drawing.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  float alpha = 1;
  bool blocksRaycasts = true;

  // Whether every enabled group on the entity and above it is interactable.
  static bool AllowsInteraction(const Entity& entity);
  // Whether every enabled group on the entity and above it blocks raycasts.
  static bool AllowsRaycasts(const Entity& entity);
  // The product of the enabled groups' alphas on the entity and above it.
  static float CombinedAlpha(const Entity& entity);
};

}  // namespace engine
