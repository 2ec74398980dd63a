#include "frontend/text_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {

namespace {

constexpr std::array<float, 16> SIZES = {10, 12, 14, 16, 20, 24, 28,  32,
                                         40, 48, 56, 64, 80, 96, 120, 160};

uint64_t Key(uint32_t codepoint, int sizeIndex, bool bold) {
  return (static_cast<uint64_t>(sizeIndex * 2 + (bold ? 1 : 0)) << 32) | codepoint;
}

}  // namespace

TextFont::TextFont(const std::string& path, UiAtlas& atlas) : path_(path), atlas_(atlas) {
  // SDL2_ttf counts its starts, so every font starts and stops it once.
  if (TTF_Init() != 0) {
    SDL_Log("SDL2_ttf could not start: %s", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  sizes_.assign(SIZES.size() * 2, nullptr);
  // Open one size now, so a missing font shows at start-up rather than as empty labels.
  if (!FontFor(SizeIndex(32), false)) {
    SDL_Log("Font %s could not be opened: %s", path.c_str(), TTF_GetError());
    sizes_.clear();
  }
}

TextFont::~TextFont() {
  for (TTF_Font* font : sizes_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

int TextFont::SizeIndex(float pixels) {
  for (size_t i = 0; i < SIZES.size(); ++i) {
    if (SIZES[i] >= pixels) return static_cast<int>(i);
  }
  return static_cast<int>(SIZES.size()) - 1;
}

float TextFont::SizePixels(int index) {
  return SIZES[static_cast<size_t>(index)];
}

TTF_Font* TextFont::FontFor(int sizeIndex, bool bold) {
  TTF_Font*& font = sizes_[static_cast<size_t>(sizeIndex * 2 + (bold ? 1 : 0))];
  if (!font) {
    font = TTF_OpenFont(path_.c_str(), static_cast<int>(SIZES[static_cast<size_t>(sizeIndex)]));
    if (font) {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
  }
  return font;
}

float TextFont::LineHeight(int sizeIndex) const {
  TTF_Font* font = sizes_.empty() ? nullptr : sizes_[static_cast<size_t>(sizeIndex * 2)];
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : SIZES[sizeIndex] * 1.17f;
}

float TextFont::Ascent(int sizeIndex) const {
  TTF_Font* font = sizes_.empty() ? nullptr : sizes_[static_cast<size_t>(sizeIndex * 2)];
  return font ? static_cast<float>(TTF_FontAscent(font)) : SIZES[sizeIndex] * 0.93f;
}

void TextFont::BeginFrame() {
  if (!atlasFull_) return;
  atlasFull_ = false;
  glyphs_.clear();
  atlas_.ResetGlyphs();
}

const TextFont::Glyph* TextFont::Find(uint32_t codepoint, int sizeIndex, bool bold) {
  if (sizes_.empty()) return nullptr;
  const uint64_t key = Key(codepoint, sizeIndex, bold);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
  if (atlasFull_ || missing_.count(key)) return nullptr;
  // Normal and bold lines share their metrics, so sizes line up whichever is drawn.
  FontFor(sizeIndex, false);
  TTF_Font* font = FontFor(sizeIndex, bold);
  int minX, maxX, minY, maxY, advance;
  if (!font || !TTF_GlyphIsProvided32(font, codepoint) ||
      TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    missing_[key] = true;
    return nullptr;
  }
  Glyph glyph;
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (surface) {
    // Crop to the inked pixels; the offsets keep them where the font put them.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface);
    auto alphaAt = [surface](int x, int y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (x1 >= x0) {
      const int w = x1 - x0 + 1, h = y1 - y0 + 1;
      scratch_.resize(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          uint8_t a = alphaAt(x0 + x, y0 + y);
          uint8_t* out = &scratch_[(static_cast<size_t>(y) * w + x) * 4];
          out[0] = out[1] = out[2] = out[3] = a;
        }
      }
      if (!atlas_.Add(w, h, scratch_.data(), glyph.region)) {
        atlasFull_ = true;
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return nullptr;
      }
      glyph.offsetX = static_cast<float>(x0);
      glyph.offsetY = static_cast<float>(y0);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace frontend
