#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
}

namespace game {

// The island character's pace as its animation sees it: standing or walking, switched by content
// events.
class Character : public engine::Component {
 public:
  float idleSpeed = 0;
  float walkSpeed = 15;
  engine::Ref<engine::Animator> animator;  // the one on this entity, found on creation

  void Idle() { SetSpeed(idleSpeed); }
  void Walk() { SetSpeed(walkSpeed); }

  void OnCreate() override;

 private:
  void SetSpeed(float speed);
};

}  // namespace game
