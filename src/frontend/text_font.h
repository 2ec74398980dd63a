#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/ui_atlas.h"

namespace frontend {

// DejaVu Sans, regular and bold, rasterised with stb_truetype glyph by glyph into the UI atlas as
// text asks for them. Glyphs are made at a few fixed pixel sizes and scaled to the size wanted, so
// a text that grows or shrinks in an animation does not fill the atlas with sizes it passes
// through.
class TextFont {
 public:
  static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
  static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

  struct Glyph {
    UiAtlas::Region region;
    float offsetX = 0, offsetY = 0;  // of the picture from the pen, y down from the line's top
    float advance = 0;
  };

  // Opens REGULAR_FILE and BOLD_FILE in fontFolder; bold text is drawn regular without its face.
  TextFont(const std::string& fontFolder, UiAtlas& atlas);
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  bool IsOpen() const { return regular_ != nullptr; }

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
  struct Face;

  UiAtlas& atlas_;
  std::unique_ptr<Face> regular_;
  std::unique_ptr<Face> bold_;  // none when its file is missing
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, bool> missing_;
  std::vector<uint8_t> coverage_;
  std::vector<uint8_t> scratch_;
  bool atlasFull_ = false;
};

}  // namespace frontend
