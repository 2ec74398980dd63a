#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace game {

// Shows the shop view for an instant when created, so everything in it is built and laid out
// before the player first opens it.
class ObjectToggler : public engine::Component {
 public:
  static constexpr float SHOWN_SECONDS = 0.02f;

  engine::Ref<engine::Entity> shop;  // designer-set

  void OnCreate() override;

 private:
  engine::Task CO_Toggle();
};

}  // namespace game
