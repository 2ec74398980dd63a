/*
 * Shapes are queued as pieces with a colour, then baked in one pass that evaluates each piece's
 * signed distance at each pixel centre and blends the results in the order they were added. Baking
 * leaves the queue as it is, so pieces added later show only after another bake. Pixels hold
 * nothing until the first one.
 */
#include "frontend/sprite_canvas.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void SpriteCanvas::Add(SpriteShapes::Sdf shape, engine::Color color, bool shaded) {
  pieces_.push_back({std::move(shape), color, shaded, true});
}

void SpriteCanvas::Detail(SpriteShapes::Sdf shape, engine::Color color) {
  pieces_.push_back({std::move(shape), color, false, false});
}

void SpriteCanvas::Bake() {
  pixels_.assign(static_cast<size_t>(size_) * size_ * 4, 0);
  const float pixel = 2.f / size_;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const engine::Vec2 p{-1 + (x + 0.5f) * pixel, 1 - (y + 0.5f) * pixel};
      // Premultiplied colour, painted back to front.
      float r = 0, g = 0, b = 0, a = 0;
      auto over = [&](engine::Color c, float coverage) {
        float alpha = c.a * coverage;
        r = c.r * alpha + r * (1 - alpha);
        g = c.g * alpha + g * (1 - alpha);
        b = c.b * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
      };
      auto coverage = [pixel](float distance) {
        // Distance becomes an edge one pixel wide: 0.5 on the border, 1 from half a pixel inside,
        // 0 from half a pixel outside.
        return std::clamp(0.5f - distance / pixel, 0.f, 1.f);
      };
      if (outline_ > 0) {
        float silhouette = 1e9f;
        for (const Piece& piece : pieces_) {
          if (piece.outlined) silhouette = std::min(silhouette, piece.shape(p));
        }
        // Painted first, so the pieces cover its inside and only the band beyond their joint edge
        // stays visible.
        over(OUTLINE, coverage(silhouette - outline_));
      }
      for (const Piece& piece : pieces_) {
        float cover = coverage(piece.shape(p));
        if (cover <= 0) continue;
        engine::Color c = piece.color;
        if (piece.shaded) {
          // Runs from about 1.22 at the top to 0.78 at the bottom.
          float light = 1 + 0.22f * p.y;
          c.r = std::min(c.r * light, 1.f);
          c.g = std::min(c.g * light, 1.f);
          c.b = std::min(c.b * light, 1.f);
        }
        over(c, cover);
      }
      uint8_t* out = &pixels_[(static_cast<size_t>(y) * size_ + x) * 4];
      out[0] = static_cast<uint8_t>(std::lround(r * 255));
      out[1] = static_cast<uint8_t>(std::lround(g * 255));
      out[2] = static_cast<uint8_t>(std::lround(b * 255));
      out[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
}

}  // namespace frontend
