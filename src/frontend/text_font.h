#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/ui_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

// DejaVu Sans through SDL2_ttf, rasterised glyph by glyph into the UI atlas as text asks for them.
// Glyphs are made at a few fixed pixel sizes and scaled to the size wanted, so a text that grows
// or shrinks in an animation does not fill the atlas with sizes it passes through.
class TextFont {
 public:
  struct Glyph {
    UiAtlas::Region region;
    float offsetX = 0, offsetY = 0;  // of the picture from the pen, y down from the line's top
    float advance = 0;
  };

  TextFont(const std::string& path, UiAtlas& atlas);
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  bool IsOpen() const { return !sizes_.empty(); }

  // The size index glyphs of this many pixels are made at, and the scale from it.
  static int SizeIndex(float pixels);
  static float SizePixels(int index);

  // The glyph, rasterised on first use; none for a character the font cannot draw or when the
  // atlas is full (it is emptied before the next frame).
  const Glyph* Find(uint32_t codepoint, int sizeIndex, bool bold);
  float LineHeight(int sizeIndex) const;
  float Ascent(int sizeIndex) const;

  // Called before a frame: drops every glyph when the atlas ran full during the last one.
  void BeginFrame();

 private:
  TTF_Font* FontFor(int sizeIndex, bool bold);

  std::string path_;
  UiAtlas& atlas_;
  std::vector<TTF_Font*> sizes_;  // regular, then bold, per size index; opened on first use
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, bool> missing_;
  std::vector<uint8_t> scratch_;
  bool atlasFull_ = false;
  bool ttfStarted_ = false;
};

}  // namespace frontend
