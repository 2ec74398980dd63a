/*
 * Pictures are packed left to right on horizontal shelves stacked down one texture, and each is
 * uploaded as it is placed. SealSprites marks the shelves to keep, and ResetGlyphs rolls back to
 * that mark. Sealing must therefore come before the first reset, or the white patch and sprites
 * would lose their space too.
 */
#include "frontend/ui_atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace frontend {

namespace {
// A clear gap to the right of and below each picture keeps linear filtering from picking up its
// neighbour.
constexpr int PADDING = 2;
}

UiAtlas::UiAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIZE, SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The texture starts undefined; the padding round every picture must read as clear.
  std::vector<uint8_t> clear(static_cast<size_t>(SIZE) * 64 * 4, 0);
  for (int y = 0; y < SIZE; y += 64) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, SIZE, 64, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  }
  std::vector<uint8_t> white(8 * 8 * 4, 255);
  Add(8, 8, white.data(), white_);
  // Sample the middle of the white patch only, so filtering never reaches its clear border.
  const float inset = 3.f / SIZE;
  white_.u0 += inset;
  white_.v0 += inset;
  white_.u1 -= inset;
  white_.v1 -= inset;
}

UiAtlas::~UiAtlas() {
  glDeleteTextures(1, &texture_);
}

bool UiAtlas::Add(int width, int height, const uint8_t* rgba, Region& region) {
  const int w = width + PADDING, h = height + PADDING;
  Shelf* shelf = nullptr;
  // Sealed shelves are skipped even if they have room, because a reset would not reclaim space
  // taken there.
  for (size_t i = sealedShelves_; i < shelves_.size(); ++i) {
    Shelf& candidate = shelves_[i];
    // The shelf must be tall enough but not wastefully so: a padded height of 20 accepts shelves
    // from 20 to 34.
    if (h <= candidate.height && candidate.height <= h + h / 2 + 4 && candidate.x + w <= SIZE) {
      shelf = &candidate;
      break;
    }
  }
  if (!shelf) {
    // Refusal changes nothing, so a smaller picture may still fit afterwards.
    if (top_ + h > SIZE || w > SIZE) return false;
    shelves_.push_back({top_, h, 0});
    top_ += h;
    shelf = &shelves_.back();
  }
  const int x = shelf->x, y = shelf->y;
  shelf->x += w;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (width > 0 && height > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  region = {static_cast<float>(x) / SIZE,
            static_cast<float>(y) / SIZE,
            static_cast<float>(x + width) / SIZE,
            static_cast<float>(y + height) / SIZE,
            width,
            height};
  return true;
}

void UiAtlas::SealSprites() {
  sealedShelves_ = shelves_.size();
  sealedTop_ = top_;
}

void UiAtlas::ResetGlyphs() {
  shelves_.resize(sealedShelves_);
  top_ = sealedTop_;
  ++generation_;
  std::vector<uint8_t> clear(static_cast<size_t>(SIZE) * 64 * 4, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Uploads never write the padding, so old pixels would show through the gaps unless wiped. The
  // last strip is cut to fit: from row 2000 only 48 rows remain.
  for (int y = top_; y < SIZE; y += 64) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, SIZE, std::min(64, SIZE - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    clear.data());
  }
}

}  // namespace frontend
