#pragma once

#include <cstdint>

namespace game {

// Where a power-up button is in its round of use and cooldown.
enum class PowerupState : uint8_t { IDLE = 0, ACTIVE = 1, COOLDOWN = 2 };

}  // namespace game
