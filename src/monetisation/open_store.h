#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace game {

// Shows the store screen, unless a popup (or the store itself) is open.
class OpenStore : public engine::Component {
 public:
  engine::Ref<engine::Entity> store;  // designer-set

  void Open();
};

}  // namespace game
