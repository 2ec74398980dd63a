#include "world/character.h"

#include <string>

#include "engine/animator.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/number_text.h"

namespace game {

void Character::OnCreate() {
  animator = GetComponent<engine::Animator>();
  Idle();
}

void Character::SetSpeed(float speed) {
  engine::Animator* controller = animator.Get();
  if (!controller) return;
  controller->SetFloat("Speed", speed);
  // The shortest text that reads back as the same float: "15", "0.5".
  engine::Log::Debug("Speed: " + engine::ShortestText(controller->GetFloat("Speed")));
}

}  // namespace game
