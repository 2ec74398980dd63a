/*
 * Each function returns a closure that holds its own copy of the parameters and measures one point
 * when called. Combinators wrap other closures, joining distances by minimum or maximum, so a
 * composite is evaluated as a tree for each pixel. The sign and the zero line decide what is
 * filled, while the size of the distance matters for soft edges, outlines and growing.
 */
#include "frontend/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

using engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

Vec2 Rotate(Vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

constexpr float RADIANS = std::numbers::pi_v<float> / 180;

}  // namespace

SpriteShapes::Sdf SpriteShapes::Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return (p - centre).Length() - radius; };
}

SpriteShapes::Sdf SpriteShapes::Ellipse(Vec2 centre, Vec2 radii) {
  // Not exact, but close enough for outlines a few pixels wide.
  return [=](Vec2 p) {
    Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    // Scaling by the smaller radius underrates distance along the longer axis: with radii 1 and
    // 0.5, the point (2, 0) gives 0.5, though it is 1 away.
    return (q.Length() - 1) * std::min(radii.x, radii.y);
  };
}

SpriteShapes::Sdf SpriteShapes::Box(Vec2 centre, Vec2 half, float corner, float degrees) {
  // The point is turned back by the angle, so the box itself can be measured unrotated.
  const float turn = -degrees * RADIANS;
  return [=](Vec2 p) {
    Vec2 q = Rotate(p - centre, turn);
    // The box is shrunk by the corner radius here and grown back by it below, which rounds the
    // corners. With half size 0.5 and corner 0.1, the point (0.7, 0) gives 0.3 - 0.1 = 0.2.
    Vec2 d{std::abs(q.x) - half.x + corner, std::abs(q.y) - half.y + corner};
    Vec2 outside{std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.f) - corner;
  };
}

SpriteShapes::Sdf SpriteShapes::Segment(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    // The clamp holds the nearest point between the ends, giving round caps. The ends must differ,
    // as their squared distance is the divisor.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return (pa - ba * h).Length() - radius;
  };
}

SpriteShapes::Sdf SpriteShapes::Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    // Needs at least one corner, and neighbouring corners must differ. Distances stay squared
    // until the end, so one root is enough.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
      d = std::min(d, Dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // Each edge crossed by a ray from the point flips the sign, so either winding works. The
      // half-open height test counts a shared corner once.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

SpriteShapes::Sdf SpriteShapes::Ring(Vec2 centre, float radius, float halfWidth) {
  return [=](Vec2 p) { return std::abs((p - centre).Length() - radius) - halfWidth; };
}

SpriteShapes::Sdf SpriteShapes::Arc(Vec2 centre, float radius, float halfWidth, float fromDegrees,
                                    float toDegrees) {
  const float from = fromDegrees * RADIANS, to = toDegrees * RADIANS;
  const Vec2 a = centre + Vec2{std::cos(from), std::sin(from)} * radius;
  const Vec2 b = centre + Vec2{std::cos(to), std::sin(to)} * radius;
  return [=](Vec2 p) {
    Vec2 q = p - centre;
    float angle = std::atan2(q.y, q.x);
    float span = to - from;
    // Adding two turns keeps the remainder positive for arcs that cross the right-hand axis: from
    // 300 to 420 degrees, a point at 10 gives 70, within the span of 120.
    float rel =
        std::fmod(angle - from + 4 * std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>);
    if (rel <= span) return std::abs(q.Length() - radius) - halfWidth;
    // Past the ends, the distance to the nearer end point makes round caps.
    return std::min((p - a).Length(), (p - b).Length()) - halfWidth;
  };
}

SpriteShapes::Sdf SpriteShapes::Star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // The first tip points straight up and tips alternate with notches; five points make ten
    // corners 36 degrees apart.
    float angle = (90 + 180.f * i / points) * RADIANS;
    float r = i % 2 == 0 ? outer : inner;
    corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return Polygon(std::move(corners));
}

SpriteShapes::Sdf SpriteShapes::Heart(Vec2 centre, float size) {
  const float r = size * 0.52f;
  Sdf lobes = Union({Circle(centre + Vec2{-size * 0.45f, size * 0.25f}, r),
                     Circle(centre + Vec2{size * 0.45f, size * 0.25f}, r)});
  // The upper middle corner stays below the cleft where the lobes meet, so it fills the gap
  // beneath without closing the notch.
  Sdf point = Polygon({centre + Vec2{-size * 0.93f, size * 0.1f}, centre + Vec2{0, -size * 0.95f},
                       centre + Vec2{size * 0.93f, size * 0.1f}, centre + Vec2{0, size * 0.3f}});
  return Union({lobes, point});
}

SpriteShapes::Sdf SpriteShapes::Union(std::initializer_list<Sdf> shapes) {
  return [list = std::vector<Sdf>(shapes)](Vec2 p) {
    // With no shapes this stays huge, which reads as outside everywhere.
    float d = 1e9f;
    for (const Sdf& shape : list) d = std::min(d, shape(p));
    return d;
  };
}

SpriteShapes::Sdf SpriteShapes::Subtract(Sdf shape, Sdf cut) {
  // Negating the cut swaps its inside and outside, so the maximum is negative only within the
  // shape and clear of the cut.
  return [=](Vec2 p) { return std::max(shape(p), -cut(p)); };
}

SpriteShapes::Sdf SpriteShapes::Intersect(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

SpriteShapes::Sdf SpriteShapes::Grow(Sdf shape, float amount) {
  return [=](Vec2 p) { return shape(p) - amount; };
}

}  // namespace frontend
