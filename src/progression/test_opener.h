#pragma once

#include "engine/component.h"
#include "engine/entity_template.h"

namespace game {

class Box;

// Opens one fixed box in a box-opening popup, whatever the inventory holds: for trying tables out.
class TestOpener : public engine::Component {
 public:
  // Designer-set.
  Box* box = nullptr;
  const engine::EntityTemplate* boxOpenerPrefab = nullptr;

  void Open();
};

}  // namespace game
