#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "frontend/gl_program.h"
#include "frontend/picture_hash.h"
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
  // What End would draw, to tell whether it differs from the last frame's.
  void AddPicture(PictureHash& hash) const;
  // Whether an opaque plain rectangle over the whole screen was among the quads since Begin: what
  // was drawn before it is hidden, so it was dropped, and a picture drawn before the UI need not
  // be.
  bool CoversScreen() const { return coversScreen_; }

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
  };
  static Pass PassOf(QuadLook look, float corner, QuadFill fill);
  // The run the quad covering rect is added to, made if need be.
  size_t RunFor(const engine::Rect& rect, Pass pass);
  std::array<GlProgram, PASSES> programs_;
  std::array<int, PASSES> viewLocations_{};
  unsigned vao_ = 0, vbo_ = 0;
  int width_ = 0, height_ = 0;
  bool coversScreen_ = false;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace frontend
