#include "frontend/hidden_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {
namespace {

struct Clip {
  float x = 0, y = 0, z = 0, w = 0;
};

// A convex polygon in clip space: a quad with a corner more for each plane it was cut by.
struct Polygon {
  std::array<Clip, 8> corners;
  int count = 0;
};

Clip operator+(Clip a, Clip b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Clip operator*(Clip a, float s) {
  return {a.x * s, a.y * s, a.z * s, a.w * s};
}

Polygon QuadInClip(const Mat4& viewProjection, const Mat4& model) {
  const Mat4 placed = viewProjection * model;
  Polygon out;
  // Around the unit quad, in the order its triangles are wound.
  constexpr float CORNERS[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  for (const auto& corner : CORNERS) {
    auto row = [&](int r) {
      return placed.At(r, 0) * corner[0] + placed.At(r, 1) * corner[1] + placed.At(r, 3);
    };
    out.corners[static_cast<size_t>(out.count++)] = {row(0), row(1), row(2), row(3)};
  }
  return out;
}

// Keeps the part of the polygon where side(corner) >= 0, side being linear.
template <class Side>
Polygon Cut(const Polygon& in, Side side) {
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const Clip& a = in.corners[static_cast<size_t>(i)];
    const Clip& b = in.corners[static_cast<size_t>((i + 1) % in.count)];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) out.corners[static_cast<size_t>(out.count++)] = a;
    if ((sa >= 0) != (sb >= 0)) {
      out.corners[static_cast<size_t>(out.count++)] = a + (b + a * -1) * (sa / (sa - sb));
    }
  }
  return out;
}

// The part between the near and far planes, which is all the rasteriser draws.
Polygon InDepthRange(const Polygon& polygon) {
  return Cut(Cut(polygon, [](const Clip& c) { return c.z + c.w; }),
             [](const Clip& c) { return c.w - c.z; });
}

struct Flat {
  std::array<engine::Vec2, 8> corners;
  int count = 0;
};

Flat OnScreen(const Polygon& polygon) {
  Flat out;
  for (int i = 0; i < polygon.count; ++i) {
    const Clip& c = polygon.corners[static_cast<size_t>(i)];
    out.corners[static_cast<size_t>(out.count++)] = {c.x / c.w, c.y / c.w};
  }
  return out;
}

// Twice the signed area: positive when the corners run anticlockwise with y up.
float SignedArea(const Flat& flat) {
  float sum = 0;
  for (int i = 0; i < flat.count; ++i) {
    const engine::Vec2 a = flat.corners[static_cast<size_t>(i)];
    const engine::Vec2 b = flat.corners[static_cast<size_t>((i + 1) % flat.count)];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Where the vertical line at x crosses the convex polygon: an empty band when it misses.
RowBand AlongLine(const Flat& flat, float x) {
  RowBand band{1, -1};
  for (int i = 0; i < flat.count; ++i) {
    const engine::Vec2 a = flat.corners[static_cast<size_t>(i)];
    const engine::Vec2 b = flat.corners[static_cast<size_t>((i + 1) % flat.count)];
    if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
    const float y = a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
    band.low = std::min(band.low, y);
    band.high = std::max(band.high, y);
  }
  return band;
}

// Covered rows must be covered by a margin: the rasteriser samples pixel centres, and clip space
// rounds.
constexpr float MARGIN = 1e-3f;
constexpr float NEARER = 0.999f;

}  // namespace

void RowBand::Pixels(int height, int& first, int& count) const {
  const float scale = static_cast<float>(height) / 2;
  const int bottom = std::max(0, static_cast<int>(std::floor((low + 1) * scale)) - 1);
  const int top = std::min(height, static_cast<int>(std::ceil((high + 1) * scale)) + 1);
  first = bottom;
  count = std::max(0, top - bottom);
}

RowBand HiddenRows::VisibleBand(const Mat4& viewProjection, const Mat4& model,
                                std::span<const Mat4> others) {
  const Polygon self = InDepthRange(QuadInClip(viewProjection, model));
  if (self.count < 3) return {1, -1};
  const Flat footprint = OnScreen(self);
  float left = 1, right = -1, nearest = self.corners[0].w;
  RowBand band{1, -1};
  for (int i = 0; i < footprint.count; ++i) {
    const engine::Vec2 c = footprint.corners[static_cast<size_t>(i)];
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    band.low = std::min(band.low, c.y);
    band.high = std::max(band.high, c.y);
    nearest = std::min(nearest, self.corners[static_cast<size_t>(i)].w);
  }
  return Unhidden(viewProjection, band, left, right, nearest, others);
}

RowBand HiddenRows::Unhidden(const Mat4& viewProjection, RowBand band, float left, float right,
                             float nearest, std::span<const Mat4> others) {
  left = std::max(left, -1.f);
  right = std::min(right, 1.f);
  band.low = std::max(band.low, -1.f);
  band.high = std::min(band.high, 1.f);
  if (band.Empty() || left >= right) return {1, -1};

  // Each nearer quad hides one run of rows (it is convex); only runs at the band's ends shrink a
  // single band, so they are taken until none is left that does.
  std::array<RowBand, 8> hidden;
  size_t hiddenCount = 0;
  for (const Mat4& other : others) {
    const Polygon nearer = Cut(InDepthRange(QuadInClip(viewProjection, other)),
                               [&](const Clip& c) { return nearest * NEARER - c.w; });
    if (nearer.count < 3) continue;
    const Flat flat = OnScreen(nearer);
    // Wound clockwise on screen it faces the camera; from behind, culling leaves it undrawn.
    if (SignedArea(flat) >= 0) continue;
    const RowBand atLeft = AlongLine(flat, left), atRight = AlongLine(flat, right);
    const RowBand covered{std::max(atLeft.low, atRight.low) + MARGIN,
                          std::min(atLeft.high, atRight.high) - MARGIN};
    if (!covered.Empty() && hiddenCount < hidden.size()) hidden[hiddenCount++] = covered;
  }
  for (bool shrunk = true; shrunk && !band.Empty();) {
    shrunk = false;
    for (size_t i = 0; i < hiddenCount; ++i) {
      const RowBand& h = hidden[i];
      if (h.low <= band.low && h.high > band.low) {
        band.low = h.high;
        shrunk = true;
      } else if (h.high >= band.high && h.low < band.high) {
        band.high = h.low;
        shrunk = true;
      }
    }
  }
  return band;
}

}  // namespace frontend
