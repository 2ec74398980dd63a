/*
 * Names an area's lock states, whose numbers are written to saves.
 */
#pragma once

namespace game {

enum class AreaState { LOCKED = 0, UNLOCKED = 1 };

// Must grow with the enum, as reading a state uses it.
inline constexpr int AREA_STATE_COUNT = 2;

}  // namespace game
