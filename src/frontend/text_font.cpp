/*
 * Characters are turned into cached glyphs: a lookup first tries the cache, then rasterises with
 * stb_truetype, crops to the ink and uploads to the shared atlas. When the atlas has no room,
 * lookups of new glyphs fail for the rest of the frame, and BeginFrame then empties cache and
 * atlas together. Without the regular face no glyph is found, but the metrics still return
 * estimates so that layout can go on.
 */
#include "frontend/text_font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace frontend {

namespace {

constexpr std::array<float, 16> SIZES = {10, 12, 14, 16, 20, 24, 28,  32,
                                         40, 48, 56, 64, 80, 96, 120, 160};

uint64_t Key(uint32_t codepoint, int sizeIndex, bool bold) {
  // Size and weight share the upper half, the character the lower: 16 pixels is index 3, so its
  // bold glyphs carry 7 there and its regular ones 6.
  return (static_cast<uint64_t>(sizeIndex * 2 + (bold ? 1 : 0)) << 32) | codepoint;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>());
}

}  // namespace

// One face's file, kept in memory for as long as stb_truetype reads glyphs from it.
struct TextFont::Face {
  // The font info keeps pointing into these bytes, so they must not be changed or released while
  // the face is in use.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float pixelScale = 0;  // font units to pixels, for one pixel of em

  static std::unique_ptr<Face> Open(const std::string& path) {
    auto face = std::make_unique<Face>();
    face->bytes = ReadFile(path);
    // An unreadable file and an empty one both end here.
    if (face->bytes.empty()) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return nullptr;
    // A size is the em's height, as the fonts of desktop text are sized.
    face->pixelScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1);
    return face;
  }
};

TextFont::TextFont(const std::string& fontFolder, UiAtlas& atlas) : atlas_(atlas) {
  const std::string folder =
      fontFolder.empty() || fontFolder.back() == '/' ? fontFolder : fontFolder + "/";
  regular_ = Face::Open(folder + REGULAR_FILE);
  if (!regular_) {
    engine::Log::Error("Font " + folder + REGULAR_FILE + " could not be opened");
    return;
  }
  bold_ = Face::Open(folder + BOLD_FILE);
  if (!bold_) {
    engine::Log::Warning("Font " + folder + BOLD_FILE +
                         " could not be opened: bold text is regular");
  }
}

// Defined here because destroying the face pointers needs the complete Face type.
TextFont::~TextFont() = default;

int TextFont::SizeIndex(float pixels) {
  for (size_t i = 0; i < SIZES.size(); ++i) {
    // Takes the next size up, so glyphs are shrunk rather than enlarged: 17 pixels uses 20. Beyond
    // 160 the largest size is stretched.
    if (SIZES[i] >= pixels) return static_cast<int>(i);
  }
  return static_cast<int>(SIZES.size()) - 1;
}

float TextFont::SizePixels(int index) {
  return SIZES[static_cast<size_t>(index)];
}

float TextFont::LineHeight(int sizeIndex) const {
  const float pixels = SIZES[static_cast<size_t>(sizeIndex)];
  if (!regular_) return pixels * 1.17f;
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&regular_->info, &ascent, &descent, &lineGap);
  // Descent is normally negative, so subtracting it adds the depth below the baseline.
  return static_cast<float>(ascent - descent + lineGap) * regular_->pixelScale * pixels;
}

float TextFont::Ascent(int sizeIndex) const {
  const float pixels = SIZES[static_cast<size_t>(sizeIndex)];
  if (!regular_) return pixels * 0.93f;
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&regular_->info, &ascent, &descent, &lineGap);
  return static_cast<float>(ascent) * regular_->pixelScale * pixels;
}

void TextFont::BeginFrame() {
  if (!atlasFull_) return;
  atlasFull_ = false;
  // Cached regions would point at space about to be reused, so they go together with the atlas
  // contents. Glyph pointers from earlier frames end here too. Missing characters stay recorded,
  // since they depend on the font alone.
  glyphs_.clear();
  atlas_.ResetGlyphs();
}

const TextFont::Glyph* TextFont::Find(uint32_t codepoint, int sizeIndex, bool bold) {
  if (!regular_) return nullptr;
  const uint64_t key = Key(codepoint, sizeIndex, bold);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
  // Comes after the cache lookup, so glyphs already made can still be drawn while the atlas is
  // full.
  if (atlasFull_ || missing_.count(key)) return nullptr;
  const Face& face = bold && bold_ ? *bold_ : *regular_;
  const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
  // Index 0 means the font has no such character; recording it spares the search next time.
  if (index == 0) {
    missing_[key] = true;
    return nullptr;
  }
  const float pixels = SIZES[static_cast<size_t>(sizeIndex)];
  const float scale = face.pixelScale * pixels;
  int advance, leftBearing;
  stbtt_GetGlyphHMetrics(&face.info, index, &advance, &leftBearing);
  Glyph glyph;
  // Whole pixels from pen to pen and a whole-pixel baseline keep text drawn at its own size on
  // the pixel grid, so it stays as sharp as it was rasterised.
  glyph.advance = std::round(static_cast<float>(advance) * scale);
  // The regular face's ascent serves bold glyphs too, so both weights sit on one baseline.
  const float baseline = std::round(Ascent(sizeIndex));
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&face.info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int boxWidth = x1 - x0, boxHeight = y1 - y0;
  // A space has no box; it is cached with an empty region and its advance alone.
  if (boxWidth > 0 && boxHeight > 0) {
    coverage_.assign(static_cast<size_t>(boxWidth) * boxHeight, 0);
    stbtt_MakeGlyphBitmap(&face.info, coverage_.data(), boxWidth, boxHeight, boxWidth, scale, scale,
                          index);
    auto alphaAt = [this, boxWidth](int x, int y) {
      return coverage_[static_cast<size_t>(y) * boxWidth + x];
    };
    // Crop to the inked pixels; the offsets keep them where the font put them.
    int inkX0 = boxWidth, inkY0 = boxHeight, inkX1 = -1, inkY1 = -1;
    for (int y = 0; y < boxHeight; ++y) {
      for (int x = 0; x < boxWidth; ++x) {
        if (alphaAt(x, y) == 0) continue;
        inkX0 = std::min(inkX0, x);
        inkX1 = std::max(inkX1, x);
        inkY0 = std::min(inkY0, y);
        inkY1 = std::max(inkY1, y);
      }
    }
    if (inkX1 >= inkX0) {
      const int w = inkX1 - inkX0 + 1, h = inkY1 - inkY0 + 1;
      scratch_.resize(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint8_t a = alphaAt(inkX0 + x, inkY0 + y);
          uint8_t* out = &scratch_[(static_cast<size_t>(y) * w + x) * 4];
          // Coverage in all four channels is premultiplied white, which a text colour can tint by
          // multiplication.
          out[0] = out[1] = out[2] = out[3] = a;
        }
      }
      if (!atlas_.Add(w, h, scratch_.data(), glyph.region)) {
        // The glyph is not cached, so it is tried again once the atlas has been emptied.
        atlasFull_ = true;
        return nullptr;
      }
      glyph.offsetX = static_cast<float>(x0 + inkX0);
      // The box is measured from the baseline with y down: baseline 15, box top -12 and one blank
      // row put the ink 4 pixels below the line's top.
      glyph.offsetY = baseline + static_cast<float>(y0 + inkY0);
    }
  }
  // Map elements stay in place when the table grows, so the pointer lasts until the cache is
  // cleared.
  return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace frontend
