#pragma once

#include "pickups/collectable.h"

namespace game {

// A stone pickup; it behaves as any pickup.
class StoneCollectable : public Collectable {};

}  // namespace game
