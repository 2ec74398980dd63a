/*
 * Turns images, sliders, tutorial videos and text into quads for one batch, all drawn from one
 * atlas that holds both the painted sprites and the font's glyphs. Sprites are painted once at
 * construction; after that a frame is Begin, the Draw calls from back to front, then End.
 * Rectangles are in pixels with y going up, and unit turns canvas sizes such as font sizes and
 * corners into pixels. Text passes through two shared buffers: DrawText decodes into codepoints_,
 * and LayOut splits that into lines_, so each call overwrites the text before it.
 */
#include "frontend/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/slider.h"
#include "engine/video_player.h"
#include "frontend/sprite_book.h"
#include "frontend/sprite_canvas.h"

namespace frontend {

using engine::Color;
using engine::Rect;

namespace {

constexpr int SPRITE_PIXELS = 128;

Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Pressed only darkens. Disabled goes four fifths of the way to the colour's own grey and then
// darkens: pure red has grey 0.3, so its red becomes 0.44 and then about 0.35, while green and
// blue become 0.24 and then about 0.19.
Color WithState(Color c, WidgetState state) {
  switch (state) {
    case WidgetState::Pressed:
      return Scaled(c, 0.78f);
    case WidgetState::Disabled: {
      float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      Color flat{grey, grey, grey, c.a * 0.75f};
      return Scaled(Color::Lerp(c, flat, 0.8f), 0.8f);
    }
    case WidgetState::Normal:
      break;
  }
  return c;
}

QuadFill FillOf(const engine::Image& image) {
  // A full image is sent without a fill method, so the batch need not pick a program that cuts the
  // quad.
  if (image.fillAmount >= 1) return {};
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal:
      return {QuadFill::Method::Horizontal, image.fillAmount};
    case engine::FillMethod::Vertical:
      return {QuadFill::Method::Vertical, image.fillAmount};
    case engine::FillMethod::Radial360:
      return {QuadFill::Method::Radial, image.fillAmount};
  }
  return {};
}

// The largest square inside the rectangle, in its middle: sprites keep their shape.
Rect Fit(const Rect& rect) {
  // A 200 by 100 rectangle at the origin gives a square of side 100 at x = 50.
  float side = std::min(rect.width, rect.height);
  return {rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side};
}

// What each loading tip says under its picture.
std::string_view TipCaption(std::string_view name) {
  if (name == "tip_turn_cubes") return "Press a cube and drag up or down to turn a clear face up.";
  if (name == "tip_shields_first") return "Shields take a hit before your hearts do.";
  if (name == "tip_magnet") return "The magnet pulls every coin nearby to you.";
  if (name == "tip_artifacts") return "Artifacts from runs open the treasures of the island.";
  if (name == "tip_dice") return "Roll the dice for moves across the island.";
  return "";
}

// How a tutorial step is acted out: a picture in the middle, and one that moves beside it.
struct StepPictures {
  std::string_view action, main, beside;
  enum class Move : uint8_t { Still, Up, Down, Pulse, In } move;
};

// DrawVideo looks a step up here by its action and takes the first match; an action with no row
// still gets its caption but no pictures. The name "circle" has a meaning of its own under Pulse,
// where it becomes a spreading ring.
constexpr StepPictures STEP_PICTURES[] = {
    {"cube_shown", "cube", "stone_boulder", StepPictures::Move::In},
    {"press_cube", "cube", "circle", StepPictures::Move::Pulse},
    {"turn_up", "cube", "arrow_up", StepPictures::Move::Up},
    {"turn_down", "cube", "arrow_down", StepPictures::Move::Down},
    {"path_clear", "cube", "tick", StepPictures::Move::Pulse},
    {"runner_arrives", "cube", "footsteps", StepPictures::Move::In},
    {"collect_coin", "coin", "tick", StepPictures::Move::Pulse},
    {"collect_heart", "heart", "shield", StepPictures::Move::In},
    {"goals_shown", "gem_blue", "", StepPictures::Move::Still},
    {"collect_goal", "gem_blue", "tick", StepPictures::Move::Pulse},
    {"goal_complete", "check", "", StepPictures::Move::Still},
    {"level_won", "score", "artifact", StepPictures::Move::In},
};

// Decodes UTF-8; a broken sequence reads as a replacement character.
void Decode(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one. A
    // continuation byte in lead position, or 0xF8 and above, gives -1.
    int extra = byte < 0x80         ? 0
                : (byte >> 5) == 6  ? 1
                : (byte >> 4) == 14 ? 2
                : (byte >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: five bits for one extra byte, four for two, three
    // for three. For 0xC3 0xA9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? byte : byte & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        ok = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Skips the lead byte alone, so a good character after a cut-off sequence is still read:
      // 0xC3 followed by "A" gives a replacement character and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

}  // namespace

UiPainter::UiPainter(const std::string& fontFolder) : font_(fontFolder, atlas_) {
  for (std::string_view name : SpriteBook::Names()) {
    SpriteCanvas canvas(SPRITE_PIXELS);
    SpriteBook::Paint(name, canvas);
    canvas.Bake();
    UiAtlas::Region region;
    // A sprite the atlas has no room for is left out of sprites_, so HasSprite denies it and
    // DrawImage shows the lettered badge in its place.
    if (atlas_.Add(SPRITE_PIXELS, SPRITE_PIXELS, canvas.Pixels().data(), region)) {
      sprites_.emplace(std::string(name), region);
    }
  }
  atlas_.SealSprites();
  codepoints_.reserve(512);
  lines_.reserve(32);
}

bool UiPainter::HasSprite(std::string_view name) const {
  // Searching with a string_view needs sprites_ to keep a transparent lookup; the step pictures in
  // DrawVideo depend on it too.
  return sprites_.find(name) != sprites_.end();
}

void UiPainter::Begin(int width, int height) {
  font_.BeginFrame();
  batch_.Begin(width, height);
}

int UiPainter::End() {
  return batch_.End(atlas_.Texture());
}

void UiPainter::AddPicture(PictureHash& hash) const {
  batch_.AddPicture(hash);
  // The batch's vertices hold only coordinates into the atlas, so the atlas's generation is hashed
  // along with them.
  hash.Add(atlas_.Generation());
}

// The state's tint comes first and the widget's alpha is multiplied in afterwards, so every branch
// gets a colour that already carries both. Names with a look of their own are tested before the
// sprite table, and a name found nowhere ends as a badge.
void UiPainter::DrawImage(const engine::Image& image, const Rect& rect, float unit, float alpha,
                          WidgetState state) {
  Color color = WithState(image.color, state);
  color.a *= alpha;
  const QuadFill fill = FillOf(image);
  const std::string& sprite = image.sprite;
  const UiAtlas::Region& white = atlas_.White();
  if (sprite.empty() || sprite == "loading_background") {
    batch_.Quad(rect, white, color, QuadLook::Box, 0, fill);
  } else if (sprite == "panel") {
    batch_.Quad(rect, white, color, QuadLook::Box, 28 * unit, fill);
  } else if (sprite == "button") {
    // The corner grows with the button up to 40 units: at unit 1 a height of 100 gives 30, and a
    // height of 200 gives 40 rather than 60.
    batch_.Quad(rect, white, color, QuadLook::Raised, std::min(rect.height * 0.3f, 40 * unit),
                fill);
  } else if (sprite == "bar") {
    const float round = rect.height / 2;
    // The dark track is drawn at full length and without the fill, so the empty part of the bar
    // stays visible under the coloured one.
    batch_.Quad(rect, white, {0, 0, 0, 0.4f * color.a}, QuadLook::Box, round);
    batch_.Quad(rect, white, color, QuadLook::Box, round,
                fill.method == QuadFill::Method::None ? fill : QuadFill{fill.method, fill.amount});
  } else if (sprite == "slider" || sprite == "video") {
    // Drawn by their slider or video player; on their own, a plain rounded bar or screen.
    batch_.Quad(rect, white, color, QuadLook::Box, std::min(rect.height / 2, 24 * unit), fill);
  } else if (sprite.starts_with("tip_")) {
    // Tested ahead of the sprite lookup, since a tip's picture may be in sprites_ as well and
    // would then be drawn without its background and caption.
    DrawTip(sprite, color, rect, unit, alpha);
  } else if (auto found = sprites_.find(sprite); found != sprites_.end()) {
    batch_.Quad(Fit(rect), found->second, color, QuadLook::Picture, 0, fill);
  } else {
    // A picture nobody drew yet: a plain badge with its initial, and one warning.
    if (warned_.insert(sprite).second) engine::Log::Warning("No sprite drawn for " + sprite);
    Rect badge = Fit(rect);
    batch_.Quad(badge, white, Scaled(color, 0.55f), QuadLook::Raised, badge.height * 0.25f, fill);
    // The empty name was handled in the first branch, so there is a first character. The cast to
    // unsigned char matters because toupper is undefined for negative values.
    char initial[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(sprite[0]))), 0};
    // DrawText multiplies by unit, so the pixel size is divided by it here: a badge of 100 pixels
    // at unit 2 asks for size 30 and gets 60 pixels. The floor keeps a zero unit from dividing by
    // zero.
    DrawText(initial, badge.height * 0.6f / std::max(unit, 1e-3f), {1, 1, 1, color.a},
             engine::TextAlignment::Center, badge, unit, true);
  }
}

void UiPainter::DrawTip(std::string_view name, Color color, const Rect& rect, float unit,
                        float alpha) {
  // This colour already has alpha in it from DrawImage; the pieces below have colours of their own
  // and apply alpha themselves.
  batch_.Quad(rect, atlas_.White(), color, QuadLook::Box);
  // With y going up, the picture stands from 42% to at most 84% of the height, above the caption's
  // band of 27% to 39%. A 1000 by 500 rectangle gives a side of 210.
  const float side = std::min(rect.width * 0.5f, rect.height * 0.42f);
  const Rect picture{rect.x + (rect.width - side) / 2, rect.y + rect.height * 0.42f, side, side};
  // The corner is half of the 1.2 box's side, which makes the faint backdrop a circle.
  batch_.Quad({picture.x - side * 0.1f, picture.y - side * 0.1f, side * 1.2f, side * 1.2f},
              atlas_.White(), {1, 1, 1, 0.06f * alpha}, QuadLook::Box, side * 0.6f);
  if (auto found = sprites_.find(name); found != sprites_.end()) {
    batch_.Quad(picture, found->second, {1, 1, 1, alpha});
  }
  const Rect caption{rect.x + rect.width * 0.1f, rect.y + rect.height * 0.27f, rect.width * 0.8f,
                     rect.height * 0.12f};
  DrawText(TipCaption(name), 48, {0.92f, 0.94f, 1, alpha}, engine::TextAlignment::Center, caption,
           unit);
}

void UiPainter::DrawSlider(const engine::Slider& slider, const engine::Image* image,
                           const Rect& rect, float alpha, WidgetState state) {
  const float h = rect.height;
  const Rect track{rect.x, rect.y + h * 0.32f, rect.width, h * 0.36f};
  Color trackColor = image ? image->color : Color{0.16f, 0.18f, 0.24f, 0.9f};
  // White counts as an image left untinted, so the slider's dark default track replaces it.
  if (image && image->color == Color::White()) trackColor = {0.16f, 0.18f, 0.24f, 0.9f};
  trackColor = WithState(trackColor, state);
  trackColor.a *= alpha;
  Color fillColor = WithState({0.32f, 0.74f, 0.96f, 1}, state);
  fillColor.a *= alpha;
  Color handleColor = WithState({0.97f, 0.97f, 0.95f, 1}, state);
  handleColor.a *= alpha;
  const float value = slider.NormalizedValue();
  batch_.Quad(track, atlas_.White(), trackColor, QuadLook::Box, track.height / 2);
  // The fill cuts the full track rather than drawing a shorter box, so its left end follows the
  // track's rounding even at small values.
  batch_.Quad(track, atlas_.White(), fillColor, QuadLook::Box, track.height / 2,
              {QuadFill::Method::Horizontal, value});
  const float knob = h * 0.9f;
  // The knob is centred on the value, so at either end half of it reaches past the rectangle: with
  // a height of 40 it is 36 wide and sticks out by 18.
  batch_.Quad({rect.x + rect.width * value - knob / 2, rect.y + (h - knob) / 2, knob, knob},
              atlas_.White(), handleColor, QuadLook::Raised, knob / 2);
}

void UiPainter::DrawVideo(const engine::VideoPlayer& player, const engine::Image* image,
                          const Rect& rect, float unit, float alpha) {
  Color screen = image ? image->color : Color{0.05f, 0.06f, 0.09f, 1};
  screen.a *= alpha;
  batch_.Quad(rect, atlas_.White(), screen, QuadLook::Box, 24 * unit);
  const engine::VideoClip* clip = player.Clip();
  // Without a clip there is just the blank screen; with a clip but no current step, the title is
  // added.
  if (!clip) return;
  const engine::VideoClip::Step* step = player.CurrentStep();
  const Color ink{1, 1, 1, alpha};
  const Rect title{rect.x + rect.width * 0.05f, rect.y + rect.height * 0.84f, rect.width * 0.9f,
                   rect.height * 0.13f};
  DrawText(clip->title, 34, {0.8f, 0.84f, 0.95f, alpha}, engine::TextAlignment::Center, title,
           unit);
  const float side = std::min(rect.width, rect.height) * 0.45f;
  const Rect middle{rect.x + (rect.width - side) / 2, rect.y + rect.height * 0.3f, side, side};
  if (step) {
    const float since = static_cast<float>(player.Time()) - step->time;
    // Movement takes the first half second of a step, then t stays at 1 and the pictures hold
    // their end pose.
    const float t = std::clamp(since / 0.5f, 0.f, 1.f);
    for (const StepPictures& pictures : STEP_PICTURES) {
      if (pictures.action != step->action) continue;
      if (auto found = sprites_.find(pictures.main); found != sprites_.end()) {
        batch_.Quad(middle, found->second, ink);
      }
      auto beside = sprites_.find(pictures.beside);
      // With no second picture to show, the middle one drawn above stands alone.
      if (beside == sprites_.end()) break;
      Rect small{middle.x + side * 0.85f, middle.y + side * 0.3f, side * 0.55f, side * 0.55f};
      Color tint = ink;
      switch (pictures.move) {
        case StepPictures::Move::Up:
          // Travels from a fifth of the side below its resting place to a fifth above it; Down
          // runs the same path in reverse.
          small.y += side * 0.4f * t - side * 0.2f;
          break;
        case StepPictures::Move::Down:
          small.y -= side * 0.4f * t - side * 0.2f;
          break;
        case StepPictures::Move::Pulse: {
          // A ring spreads from the middle picture; anything else pops beside it.
          const bool ring = pictures.beside == "circle";
          // The ring grows from 0.6 to 1.1 of the side while its alpha falls from 0.45 to 0, so it
          // is gone when the movement ends. Other pictures grow from 0.385 to 0.55 of the side,
          // their normal size.
          const float grow = ring ? 0.6f + 0.5f * t : 0.55f * (0.7f + 0.3f * t);
          const engine::Vec2 at = ring ? middle.Center() : small.Center();
          small = {at.x - side * grow / 2, at.y - side * grow / 2, side * grow, side * grow};
          if (ring) tint.a *= 0.45f * (1 - t);
          break;
        }
        case StepPictures::Move::In:
          small.x += side * 0.6f * (1 - t);
          tint.a *= t;
          break;
        case StepPictures::Move::Still:
          break;
      }
      batch_.Quad(small, beside->second, tint);
      break;
    }
  }
  const Rect caption{rect.x + rect.width * 0.05f, rect.y + rect.height * 0.05f, rect.width * 0.9f,
                     rect.height * 0.18f};
  if (step && !step->caption.empty()) {
    DrawText(step->caption, 40, ink, engine::TextAlignment::Center, caption, unit);
  }
}

float UiPainter::Advance(uint32_t codepoint, int sizeIndex, float scale, bool bold) {
  const TextFont::Glyph* glyph = font_.Find(codepoint, sizeIndex, bold);
  // A missing glyph takes half the font size; DrawText steps over it by the same amount, so
  // measured and drawn widths agree.
  return glyph ? glyph->advance * scale : TextFont::SizePixels(sizeIndex) * 0.5f * scale;
}

// Breaks the decoded text into lines no wider than maxWidth, at spaces where it can; true when
// every line fits.
bool UiPainter::LayOut(float maxWidth, float pixels) {
  // Each line is a half-open range of indices into codepoints_ with its width. With advances of 10
  // and a maxWidth of 55, "abc def" overflows at "e": the line "abc" is stored with width 30, and
  // the width carried on is 50 - (30 + 10) = 10, for the "d" already passed.
  lines_.clear();
  const int sizeIndex = TextFont::SizeIndex(pixels);
  const float scale = pixels / TextFont::SizePixels(sizeIndex);
  bool fits = true;
  size_t begin = 0, lastSpace = SIZE_MAX;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const uint32_t cp = codepoints_[i];
    if (cp == '\n') {
      lines_.push_back({begin, i, width});
      begin = i + 1;
      width = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    const float advance = Advance(cp, sizeIndex, scale, false);
    if (cp == ' ') {
      lastSpace = i;
      // Taken before the space is added, so a line broken here is centred or right-aligned without
      // its trailing space. A space itself never forces a break; the character after it does.
      widthAtSpace = width;
    } else if (width + advance > maxWidth && i > begin) {
      if (lastSpace != SIZE_MAX && lastSpace >= begin) {
        lines_.push_back({begin, lastSpace, widthAtSpace});
        width -= widthAtSpace + Advance(' ', sizeIndex, scale, false);
        begin = lastSpace + 1;
        lastSpace = SIZE_MAX;
      } else {
        // A word too long for the line is not split; it runs on and is reported as not fitting,
        // which makes DrawText try a smaller size.
        fits = false;
      }
    }
    width += advance;
  }
  lines_.push_back({begin, codepoints_.size(), width});
  // Catches what the loop does not test, such as a single character wider than the line or the
  // rest of a word after a break. The 2% of slack avoids shrinking text over a hair's breadth.
  for (const Line& line : lines_) fits = fits && line.width <= maxWidth * 1.02f;
  return fits;
}

void UiPainter::DrawText(std::string_view text, float fontSize, Color color,
                         engine::TextAlignment alignment, const Rect& rect, float unit, bool bold) {
  float pixels = fontSize * unit;
  if (text.empty() || pixels < 3 || color.a <= 0 || !font_.IsOpen()) return;
  Decode(text, codepoints_);
  // Like a best fit: a label that does not fit its rectangle shrinks a little at a time.
  int sizeIndex = TextFont::SizeIndex(pixels);
  for (int attempt = 0;; ++attempt) {
    sizeIndex = TextFont::SizeIndex(pixels);
    bool fits = LayOut(rect.width, pixels);
    float height = static_cast<float>(lines_.size()) * font_.LineHeight(sizeIndex) *
                   (pixels / TextFont::SizePixels(sizeIndex));
    // Leaving before pixels is reduced keeps lines_, sizeIndex and pixels from the same attempt,
    // as the drawing below needs. After six reductions, to about 46% of the size, or once below 8
    // pixels, the text is drawn even if it overflows.
    if ((fits && height <= rect.height * 1.1f) || attempt == 6 || pixels < 8) break;
    pixels *= 0.88f;
  }
  const float scale = pixels / TextFont::SizePixels(sizeIndex);
  const float lineHeight = font_.LineHeight(sizeIndex) * scale;
  const float blockHeight = static_cast<float>(lines_.size()) * lineHeight;
  // Glyphs drawn at about their stored size are set on whole pixels to stay sharp; scaled ones
  // keep their fractional positions.
  const bool crisp = std::abs(scale - 1) < 0.01f;
  const float shadow = std::max(1.f, pixels * 0.05f);
  // The block is centred on the rectangle and filled downwards: two lines of 20 in a height of 100
  // have their tops at 70 and 50.
  float lineTop = rect.y + rect.height / 2 + blockHeight / 2;
  for (const Line& line : lines_) {
    float x = rect.x;
    if (alignment == engine::TextAlignment::Center) x += (rect.width - line.width) / 2;
    if (alignment == engine::TextAlignment::Right) x += rect.width - line.width;
    if (crisp) x = std::round(x);
    const float top = crisp ? std::round(lineTop) : lineTop;
    for (size_t i = line.begin; i < line.end; ++i) {
      const TextFont::Glyph* glyph = font_.Find(codepoints_[i], sizeIndex, bold);
      if (!glyph) {
        x += TextFont::SizePixels(sizeIndex) * 0.5f * scale;
        continue;
      }
      // A glyph without pixels, such as a space, adds no quads but still moves x on.
      if (glyph->region.width > 0) {
        const float w = static_cast<float>(glyph->region.width) * scale;
        const float h = static_cast<float>(glyph->region.height) * scale;
        const float gx = x + glyph->offsetX * scale;
        // offsetY counts down from the line's top to the glyph's top, while a quad is placed by
        // its bottom edge, so the height comes off too.
        const float gy = top - glyph->offsetY * scale - h;
        // The shadow goes in first, because quads are drawn in the order they are added; it falls
        // to the lower right and fades with the text's alpha.
        batch_.Quad({gx + shadow, gy - shadow, w, h}, glyph->region, {0, 0, 0, 0.45f * color.a});
        batch_.Quad({gx, gy, w, h}, glyph->region, color);
      }
      x += glyph->advance * scale;
    }
    lineTop -= lineHeight;
  }
}

}  // namespace frontend
