#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frontend {

// The one texture the whole UI draws from: sprites baked at start-up, then glyphs as text needs
// them, packed in shelves. Pixels are premultiplied RGBA. Needs a current GLES3 context.
class UiAtlas {
 public:
  static constexpr int SIZE = 2048;

  struct Region {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
  };

  UiAtlas();
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Places and uploads a picture (row 0 at the top); false when the atlas is full.
  bool Add(int width, int height, const uint8_t* rgba, Region& region);
  // Everything added from here on may be dropped by ResetGlyphs.
  void SealSprites();
  // Forgets the glyphs, keeping the sprites.
  void ResetGlyphs();

  unsigned Texture() const { return texture_; }
  // Changes whenever a region handed out before may now hold other pixels: only a reset reuses
  // space, so quads with equal regions show equal pixels within one generation.
  uint64_t Generation() const { return generation_; }
  // A region of plain white, for shapes drawn without a picture.
  const Region& White() const { return white_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  unsigned texture_ = 0;
  std::vector<Shelf> shelves_;
  size_t sealedShelves_ = 0;
  int sealedTop_ = 0;
  int top_ = 0;
  uint64_t generation_ = 0;
  Region white_;
};

}  // namespace frontend
