/*
 * World-space shapes for collision and ray tests.
 */
#pragma once

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 min, max;

  bool Overlaps(const Bounds& o) const {
    // Inclusive, so boxes that only share a face overlap: 0..1 meets 1..2.
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  // Needs min <= max on each axis; a point inside comes back unchanged.
  Vec3 ClosestPoint(Vec3 p) const {
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y),
            std::clamp(p.z, min.z, max.z)};
  }
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

}  // namespace engine
