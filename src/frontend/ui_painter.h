#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/text.h"
#include "frontend/text_font.h"
#include "frontend/ui_atlas.h"
#include "frontend/ui_batch.h"

namespace engine {
class Image;
class Slider;
class VideoPlayer;
}  // namespace engine

namespace frontend {

// How a widget looks beyond its own data: pressed, disabled, or as it is.
enum class WidgetState : uint8_t { Normal, Pressed, Disabled };

// Turns one widget at a time into quads: images and their sprites, fills, labels, sliders, the
// loading tips. Rectangles are in drawable pixels; `unit` is pixels per canvas unit there.
class UiPainter {
 public:
  explicit UiPainter(const std::string& fontFolder);

  bool HasFont() const { return font_.IsOpen(); }
  bool HasSprite(std::string_view name) const;

  void Begin(int width, int height);
  // Draws the frame; the number of draw calls it took.
  int End();
  void Warm(int width, int height) { batch_.Warm(atlas_.Texture(), width, height); }
  // What End would draw, the atlas's pictures included.
  void AddPicture(PictureHash& hash) const;
  bool CoversScreen() const { return batch_.CoversScreen(); }
  const ScreenShade& SceneShade() const { return batch_.SceneShade(); }

  void DrawImage(const engine::Image& image, const engine::Rect& rect, float unit, float alpha,
                 WidgetState state);
  void DrawText(std::string_view text, float fontSize, engine::Color color,
                engine::TextAlignment alignment, const engine::Rect& rect, float unit,
                bool bold = false);
  void DrawSlider(const engine::Slider& slider, const engine::Image* image,
                  const engine::Rect& rect, float alpha, WidgetState state);
  // A tutorial clip: its screen, the step that is due acted out with pictures, and its caption.
  void DrawVideo(const engine::VideoPlayer& player, const engine::Image* image,
                 const engine::Rect& rect, float unit, float alpha);

 private:
  void DrawTip(std::string_view name, engine::Color color, const engine::Rect& rect, float unit,
               float alpha);
  bool LayOut(float maxWidth, float pixels);
  float Advance(uint32_t codepoint, int sizeIndex, float scale, bool bold);

  UiAtlas atlas_;
  UiBatch batch_;
  TextFont font_;
  std::map<std::string, UiAtlas::Region, std::less<>> sprites_;
  std::set<std::string, std::less<>> warned_;
  // Reused by every label, so laying out text allocates nothing once warm.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
};

}  // namespace frontend
