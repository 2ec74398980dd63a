#include "world/character.h"

#include <charconv>
#include <string>

#include "engine/animator.h"
#include "engine/entity.h"
#include "engine/log.h"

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
  char digits[32];
  const float readBack = controller->GetFloat("Speed");
  const auto written = std::to_chars(digits, digits + sizeof digits, readBack);
  engine::Log::Debug("Speed: " + std::string(digits, written.ptr));
}

}  // namespace game
