#include "frontend/ui_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace frontend {

namespace {

const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
uniform vec2 uView;
out vec2 vUv;
out vec4 vLocal;
out vec4 vShape;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosUv.xy / uView * 2.0 - 1.0, 0.0, 1.0);
  vUv = aPosUv.zw;
  vLocal = aLocal;
  vShape = aShape;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vLocal;  // xy: pixels from the quad's centre; zw: half its size
in vec4 vShape;  // x: look, y: corner radius, z: fill method, w: fill amount
in vec4 vColor;
out vec4 fragColor;
float box(vec2 p, vec2 extent, float r) {
  vec2 q = abs(p) - extent + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec2 p = vLocal.xy;
  vec2 ext = max(vLocal.zw, vec2(0.5));
  vec4 c = vColor;
  if (vShape.x < 0.5) {
    c *= texture(uAtlas, vUv);
  } else {
    float d = box(p, ext, min(vShape.y, min(ext.x, ext.y)));
    float cover = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.x > 1.5) {
      // Lit from above, with a darker lip along the bottom and a thin dark rim.
      float t = p.y / ext.y * 0.5 + 0.5;
      float lip = smoothstep(0.0, 1.0, (p.y + ext.y) / max(ext.y * 0.22, 2.0));
      float shade = mix(0.84, 1.12, t) * mix(0.68, 1.0, lip);
      float rim = clamp(d + 2.5, 0.0, 1.0);
      c.rgb = c.rgb * shade * mix(1.0, 0.55, rim);
    }
    c *= cover;
  }
  if (vShape.z > 0.5) {
    vec2 n = p / ext * 0.5 + 0.5;
    float along;
    if (vShape.z < 1.5) along = n.x;
    else if (vShape.z < 2.5) along = n.y;
    else {
      float angle = atan(p.x, p.y);
      along = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
    }
    if (along > vShape.w) discard;
  }
  fragColor = c;
}
)";

uint8_t Byte(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f);
}

}  // namespace

// Plain rectangles of one colour (backdrops, backgrounds) are most of the pixels a screen of UI
// fills; under a software renderer they are much cheaper without the shapes and the texture, so
// they take the flat program.
UiBatch::UiBatch()
    : program_(VERTEX_SHADER, FRAGMENT_SHADER, "UI"),
      flatProgram_(VERTEX_SHADER, VERTEX_COLOUR_FRAGMENT, "flat UI") {
  viewLocation_ = program_.Uniform("uView");
  flatViewLocation_ = flatProgram_.Uniform("uView");
  program_.Use();
  glUniform1i(program_.Uniform("uAtlas"), 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<int>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, localX)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, look)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glBindVertexArray(0);
  vertices_.reserve(6 * 4096);
  runs_.reserve(64);
}

UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  runs_.clear();
  coversScreen_ = false;
}

void UiBatch::Quad(const engine::Rect& rect, const UiAtlas::Region& region, engine::Color color,
                   QuadLook look, float corner, QuadFill fill) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  if (fill.method != QuadFill::Method::None && fill.amount <= 0) return;
  // A card over the whole screen (an ad) hides everything under it from every pixel.
  if (look == QuadLook::Box && corner <= 0 && fill.method == QuadFill::Method::None &&
      color.a >= 1 && rect.x <= 0 && rect.y <= 0 && rect.x + rect.width >= width_ &&
      rect.y + rect.height >= height_) {
    vertices_.clear();
    runs_.clear();
    coversScreen_ = true;
  }
  // A big rounded box is a plain middle between two rounded bands; only the bands need the
  // shapes' shader.
  const float round = std::min({corner, rect.width / 2, rect.height / 2});
  if (look == QuadLook::Box && fill.method == QuadFill::Method::None && round > 0 &&
      rect.height > 6 * round) {
    const float band = std::ceil(round) + 1;
    Piece(rect, {rect.x, rect.y, rect.width, band}, region, color, look, corner, fill);
    Piece(rect, {rect.x, rect.y + rect.height - band, rect.width, band}, region, color, look,
          corner, fill);
    Piece({}, {rect.x, rect.y + band, rect.width, rect.height - 2 * band}, region, color, look, 0,
          fill);
    return;
  }
  Piece(rect, rect, region, color, look, corner, fill);
}

void UiBatch::Piece(const engine::Rect& whole, const engine::Rect& rect,
                    const UiAtlas::Region& region, engine::Color color, QuadLook look, float corner,
                    QuadFill fill) {
  // Consecutive quads of the same program go in one draw call.
  const bool flat = look == QuadLook::Box && corner <= 0 && fill.method == QuadFill::Method::None;
  if (runs_.empty() || runs_.back().flat != flat) {
    runs_.push_back({static_cast<int>(vertices_.size()), 0, flat});
  }
  runs_.back().count += 6;
  const engine::Rect& shape = corner > 0 ? whole : rect;
  const float hx = shape.width / 2, hy = shape.height / 2;
  const engine::Vec2 centre = shape.Center();
  const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  auto corner_ = [&](float fx, float fy) {
    Vertex v{rect.x + fx * rect.width,
             rect.y + fy * rect.height,
             region.u0 + fx * (region.u1 - region.u0),
             region.v1 + fy * (region.v0 - region.v1),
             rect.x + fx * rect.width - centre.x,
             rect.y + fy * rect.height - centre.y,
             hx,
             hy,
             static_cast<float>(look),
             corner,
             static_cast<float>(fill.method),
             fill.amount,
             {rgba[0], rgba[1], rgba[2], rgba[3]}};
    vertices_.push_back(v);
  };
  corner_(0, 0);
  corner_(1, 0);
  corner_(1, 1);
  corner_(0, 0);
  corner_(1, 1);
  corner_(0, 1);
}

void UiBatch::AddPicture(PictureHash& hash) const {
  static_assert(sizeof(Vertex) == 13 * sizeof(float),
                "a vertex hashed by its bytes has no padding");
  hash.Add(width_);
  hash.Add(height_);
  hash.Add(vertices_);
  // A run has padding after its flag, so it goes field by field.
  for (const Run& run : runs_) {
    hash.Add(run.first);
    hash.Add(run.count);
    hash.Add(run.flat);
  }
}

int UiBatch::End(unsigned texture) {
  if (vertices_.empty()) return 0;
  // The 3D pass leaves its own state; the UI sets what it needs and puts the rest back.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
            blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
  int program = 0, vao = 0, buffer = 0, bound = 0, active = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width_, height_);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<long>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<long>(bytes), vertices_.data());
  for (const Run& run : runs_) {
    (run.flat ? flatProgram_ : program_).Use();
    glUniform2f(run.flat ? flatViewLocation_ : viewLocation_, static_cast<float>(width_),
                static_cast<float>(height_));
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }

  glBindVertexArray(static_cast<unsigned>(vao));
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<unsigned>(buffer));
  glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(bound));
  glActiveTexture(static_cast<unsigned>(active));
  glUseProgram(static_cast<unsigned>(program));
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (!blend) glDisable(GL_BLEND);
  return static_cast<int>(runs_.size());
}

}  // namespace frontend
