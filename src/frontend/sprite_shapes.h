#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/vector.h"

namespace frontend {

// Signed distances of the shapes sprites are drawn from, in sprite units (the picture spans -1 to 1
// both ways, y up): negative inside, positive outside. Combinators build pieces from them.
class SpriteShapes {
 public:
  using Sdf = std::function<float(engine::Vec2)>;

  static Sdf Circle(engine::Vec2 centre, float radius);
  static Sdf Ellipse(engine::Vec2 centre, engine::Vec2 radii);
  // A box of the given half size with rounded corners, turned by degrees anticlockwise.
  static Sdf Box(engine::Vec2 centre, engine::Vec2 half, float corner = 0, float degrees = 0);
  // A line from a to b, this thick on each side.
  static Sdf Segment(engine::Vec2 a, engine::Vec2 b, float radius);
  // Any simple polygon, its corners in order.
  static Sdf Polygon(std::vector<engine::Vec2> corners);
  static Sdf Ring(engine::Vec2 centre, float radius, float halfWidth);
  // A ring's part from one angle to another, degrees anticlockwise from the right.
  static Sdf Arc(engine::Vec2 centre, float radius, float halfWidth, float fromDegrees,
                 float toDegrees);
  static Sdf Star(engine::Vec2 centre, float outer, float inner, int points = 5);
  static Sdf Heart(engine::Vec2 centre, float size);

  static Sdf Union(std::initializer_list<Sdf> shapes);
  static Sdf Subtract(Sdf shape, Sdf cut);
  static Sdf Intersect(Sdf a, Sdf b);
  // Widens (positive) or thins a shape.
  static Sdf Grow(Sdf shape, float amount);
};

}  // namespace frontend
