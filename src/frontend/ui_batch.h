#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "frontend/gl_program.h"
#include "frontend/picture_hash.h"
#include "frontend/screen_shade.h"
#include "frontend/ui_atlas.h"

namespace frontend {

// How a quad is coloured: from the atlas, or as a rounded box worked out per pixel (flat, or with
// the light and lip of a button).
enum class QuadLook : uint8_t { Picture, Box, Raised };

// How much of a quad shows: all of it, from the left, from the bottom, or clockwise from the top.
struct QuadFill {
  enum class Method : uint8_t { None, Horizontal, Vertical, Radial } method = Method::None;
  float amount = 1;
};

// Collects the frame's UI as quads in drawing order and draws them from one texture, each kind of
// quad with the cheapest shader that shows it, gathered so that a whole screen of widgets takes a
// few draw calls. Needs a current GLES3 context; a shader that does not build throws.
class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  void Begin(int width, int height);
  // A quad in pixels, origin bottom left; the colour is straight, not premultiplied.
  void Quad(const engine::Rect& rect, const UiAtlas::Region& region, engine::Color color,
            QuadLook look = QuadLook::Picture, float corner = 0, QuadFill fill = {});
  // Draws what was collected; returns the number of draw calls made.
  int End(unsigned texture);
  // Draws with every program, plain and shaded, once over a pixel that it leaves as it was: a
  // software renderer builds a program's code at its first draw, which would hold up a frame
  // (the first a popup opens on). Between frames.
  void Warm(unsigned texture, int width, int height);
  // What End would draw, to tell whether it differs from the last frame's.
  void AddPicture(PictureHash& hash) const;
  // Whether an opaque plain rectangle over the whole screen was among the quads since Begin: what
  // was drawn before it is hidden, so it was dropped, and a picture drawn before the UI need not
  // be.
  bool CoversScreen() const { return coversScreen_; }
  // What see-through colours over the whole screen (a popup's dimming) do to a picture drawn
  // before the UI: they are not drawn, but applied to what lies under them.
  const ScreenShade& SceneShade() const { return sceneShade_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float localX, localY, halfX, halfY;
    float look, corner, method, amount;
    uint8_t rgba[4];
  };
  // Part of a quad: rect is what is covered, whole the box whose shape it shows.
  void Piece(const engine::Rect& whole, const engine::Rect& rect, const UiAtlas::Region& region,
             engine::Color color, QuadLook look, float corner, QuadFill fill);
  // The program a quad is drawn with: the cheapest that shows it.
  enum class Pass : uint8_t { Flat, Picture, Shape, Any };
  static constexpr size_t PASSES = 4;
  struct Run {
    int first, count;
    Pass pass;
    ScreenShade shade;  // of the see-through colours over the whole screen drawn after it
  };
  static Pass PassOf(QuadLook look, float corner, QuadFill fill);
  // The run the quad covering rect is added to, made if need be.
  size_t RunFor(const engine::Rect& rect, Pass pass);
  // Each pass's, then each pass's under a shade.
  std::array<GlProgram, 2 * PASSES> programs_;
  std::array<int, 2 * PASSES> viewLocations_{}, shadeLocations_{};
  unsigned vao_ = 0, vbo_ = 0;
  int width_ = 0, height_ = 0;
  bool coversScreen_ = false;
  ScreenShade sceneShade_;
  // Runs from here on come after the last shade; a quad may join none before it.
  size_t shadeBarrier_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace frontend
