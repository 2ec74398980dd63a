#pragma once

namespace game {

// The direction of an accepted swipe; only NORTH and SOUTH are ever reported.
enum class SwipeDirection { NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3 };

}  // namespace game
