#pragma once

#include "pickups/collectable.h"

namespace game {

// The pickup that collection goals count; it behaves as any pickup.
class LevelCollectable : public Collectable {};

}  // namespace game
