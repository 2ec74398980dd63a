#pragma once

#include "engine/math/color.h"

namespace frontend {

// A translucent plain colour laid over the whole screen (a popup's dimming), kept as what it does
// to each premultiplied pixel under it: rgb becomes rgb * scale + add * alpha. Applied to what is
// drawn instead of painted over it, it spares a software renderer a blended pass over every pixel,
// and it is exact: laying a colour over a picture is the same whether done to the picture or to
// each thing in it.
struct ScreenShade {
  float scale = 1;
  float add[3] = {0, 0, 0};

  // Colour (straight, not premultiplied) laid over with its alpha.
  static ScreenShade Of(float r, float g, float b, float alpha) {
    return {1 - alpha, {r * alpha, g * alpha, b * alpha}};
  }
  // This shade, then `after` over it.
  ScreenShade Then(const ScreenShade& after) const {
    ScreenShade both{scale * after.scale, {}};
    for (int i = 0; i < 3; ++i) both.add[i] = add[i] * after.scale + after.add[i];
    return both;
  }
  // An opaque colour as it shows under the shade.
  engine::Color Over(engine::Color opaque) const {
    return {opaque.r * scale + add[0], opaque.g * scale + add[1], opaque.b * scale + add[2],
            opaque.a};
  }
  bool IsNone() const { return scale == 1 && add[0] == 0 && add[1] == 0 && add[2] == 0; }
};

}  // namespace frontend
