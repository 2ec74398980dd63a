#pragma once

#include <span>

#include "frontend/mat4.h"
#include "frontend/mesh_geometry.h"

namespace frontend {

// A band of the screen's rows, in clip space's y from -1 (bottom) to 1 (top).
struct RowBand {
  float low = -1, high = 1;

  bool Empty() const { return high <= low; }
  // The band in whole pixel rows of a picture this tall, widened to the pixels it touches.
  void Pixels(int height, int& first, int& count) const;
};

// Which rows of the screen can still show an opaque quad once the other opaque quads are drawn.
// A backdrop far behind the ground is hidden in most rows, and a software renderer pays for every
// pixel it depth-tests, hidden or not; drawn only in the band, it costs a tenth. A row counts as
// hidden only where another quad, facing the camera and wholly nearer than any point of this one,
// spans the row from one side of this quad's footprint to the other, so the band never cuts a
// pixel the depth test would have let through.
class HiddenRows {
 public:
  // The rows that may show the unit quad that `model` places; every matrix of `others` places a
  // unit quad drawn opaque in the same picture (the quad itself may be among them). Empty when
  // the quad is not in view or wholly hidden.
  static RowBand VisibleBand(const Mat4& viewProjection, const Mat4& model,
                             std::span<const Mat4> others);
  // The rows of a band that the quads of `others` leave open, for something drawn across it from
  // `left` to `right` (clip space's x) no nearer than the view depth `nearest` (the sky, drawn at
  // the far plane).
  static RowBand Unhidden(const Mat4& viewProjection, RowBand band, float left, float right,
                          float nearest, std::span<const Mat4> others);
};

}  // namespace frontend
