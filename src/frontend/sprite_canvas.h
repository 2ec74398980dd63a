#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "frontend/sprite_shapes.h"

namespace frontend {

// One square sprite picture painted from shapes, back to front, under a dark outline round their
// joint silhouette so that icons read on any background. Pixels are premultiplied RGBA, row 0 at
// the top.
class SpriteCanvas {
 public:
  static constexpr engine::Color OUTLINE{0.09f, 0.07f, 0.11f, 1};

  explicit SpriteCanvas(int size) : size_(size) {}

  // A piece in one colour; shaded pieces are lighter at the top and darker at the bottom.
  void Add(SpriteShapes::Sdf shape, engine::Color color, bool shaded = false);
  // A piece drawn over the others that the outline leaves alone (highlights, marks).
  void Detail(SpriteShapes::Sdf shape, engine::Color color);
  void SetOutline(float width) { outline_ = width; }

  void Bake();
  int Size() const { return size_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // 0 to 1; (0, 0) is the top left.
  float AlphaAt(int x, int y) const { return pixels_[(y * size_ + x) * 4 + 3] / 255.f; }

 private:
  struct Piece {
    SpriteShapes::Sdf shape;
    engine::Color color;
    bool shaded;
    bool outlined;
  };
  int size_;
  float outline_ = 0.05f;
  std::vector<Piece> pieces_;
  std::vector<uint8_t> pixels_;
};

}  // namespace frontend
