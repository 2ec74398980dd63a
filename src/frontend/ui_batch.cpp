#include "frontend/ui_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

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

// One source for every quad shader: a software renderer runs both sides of each branch for every
// pixel, so each kind of quad gets a program built with only the parts it needs.
const char* FRAGMENT_BODY = R"(
precision highp float;
uniform sampler2D uAtlas;
uniform vec4 uShade;  // rgb: added per unit of alpha; w: the scale of what is drawn
in vec2 vUv;
in vec4 vLocal;  // xy: pixels from the quad's centre; zw: half its size
in vec4 vShape;  // x: look, y: corner radius, z: fill method, w: fill amount
in vec4 vColor;
out vec4 fragColor;
float box(vec2 p, vec2 extent, float r) {
  vec2 q = abs(p) - extent + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
vec4 picture(vec4 c) {
  return c * texture(uAtlas, vUv);
}
vec4 shape(vec4 c, vec2 p, vec2 ext) {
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
  return c * cover;
}
void main() {
  vec2 p = vLocal.xy;
  vec2 ext = max(vLocal.zw, vec2(0.5));
#if defined(FLAT)
  vec4 c = vColor;
#elif defined(PICTURE)
  vec4 c = picture(vColor);
#elif defined(SHAPE)
  vec4 c = shape(vColor, p, ext);
#else
  vec4 c = vShape.x < 0.5 ? picture(vColor) : shape(vColor, p, ext);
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
#endif
#if defined(SHADED)
  // After the clamp that writing the pixel would make.
  fragColor = vec4(min(c.rgb, 1.0) * uShade.w + uShade.rgb * c.a, c.a);
#else
  fragColor = c;
#endif
}
)";

std::string FragmentFor(const char* parts) {
  return std::string("#version 300 es\n") + parts + FRAGMENT_BODY;
}

// Runs looked back over for one of a quad's program that it may join.
constexpr size_t LOOK_BACK = 8;
// Pixels of a quad small enough to join a run of the program that does everything.
constexpr float SMALL_QUAD = 48 * 48;

uint8_t Byte(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f);
}

}  // namespace

// Plain rectangles of one colour (backdrops, backgrounds) are most of the pixels a screen of UI
// fills; under a software renderer they are much cheaper without the shapes and the texture, so
// they take the flat program. Pictures (icons, text) and boxes take a program each; only quads
// that show in part take the one that can do everything.
UiBatch::UiBatch()
    : programs_{
          {{VERTEX_SHADER, VERTEX_COLOUR_FRAGMENT, "flat UI"},
           {VERTEX_SHADER, FragmentFor("#define PICTURE\n").c_str(), "picture UI"},
           {VERTEX_SHADER, FragmentFor("#define SHAPE\n").c_str(), "shape UI"},
           {VERTEX_SHADER, FragmentFor("").c_str(), "UI"},
           // The same under a shade (see ScreenShade): only what a popup dims pays for it.
           {VERTEX_SHADER, FragmentFor("#define SHADED\n#define FLAT\n").c_str(), "shaded flat UI"},
           {VERTEX_SHADER, FragmentFor("#define SHADED\n#define PICTURE\n").c_str(),
            "shaded picture UI"},
           {VERTEX_SHADER, FragmentFor("#define SHADED\n#define SHAPE\n").c_str(),
            "shaded shape UI"},
           {VERTEX_SHADER, FragmentFor("#define SHADED\n").c_str(), "shaded UI"}}} {
  for (size_t pass = 0; pass < programs_.size(); ++pass) {
    viewLocations_[pass] = programs_[pass].Uniform("uView");
    shadeLocations_[pass] = programs_[pass].Uniform("uShade");
    programs_[pass].Use();
    glUniform1i(programs_[pass].Uniform("uAtlas"), 0);
  }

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
  sceneShade_ = {};
  shadeBarrier_ = 0;
}

void UiBatch::Quad(const engine::Rect& rect, const UiAtlas::Region& region, engine::Color color,
                   QuadLook look, float corner, QuadFill fill) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  if (fill.method != QuadFill::Method::None && fill.amount <= 0) return;
  const bool overScreen = PassOf(look, corner, fill) == Pass::Flat && rect.x <= 0 && rect.y <= 0 &&
                          rect.x + rect.width >= width_ && rect.y + rect.height >= height_;
  // A card over the whole screen (an ad) hides everything under it from every pixel.
  if (overScreen && color.a >= 1) {
    vertices_.clear();
    runs_.clear();
    coversScreen_ = true;
    sceneShade_ = {};
    shadeBarrier_ = 0;
  }
  // A see-through one (a popup's dimming) shades what is under it instead of being drawn.
  if (overScreen && color.a < 1) {
    const ScreenShade shade = ScreenShade::Of(color.r, color.g, color.b, color.a);
    for (Run& run : runs_) run.shade = run.shade.Then(shade);
    if (!coversScreen_) sceneShade_ = sceneShade_.Then(shade);
    // What comes after is drawn over the shade, so it may join no run from under it.
    shadeBarrier_ = runs_.size();
    return;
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
  const size_t at = RunFor(rect, PassOf(look, corner, fill));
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
    return v;
  };
  const Vertex quad[6] = {corner_(0, 0), corner_(1, 0), corner_(1, 1),
                          corner_(0, 0), corner_(1, 1), corner_(0, 1)};
  // At the end of its run: the quads after it in the list come after it on screen too.
  Run& run = runs_[at];
  vertices_.insert(vertices_.begin() + run.first + run.count, std::begin(quad), std::end(quad));
  run.count += 6;
  for (size_t later = at + 1; later < runs_.size(); ++later) runs_[later].first += 6;
}

UiBatch::Pass UiBatch::PassOf(QuadLook look, float corner, QuadFill fill) {
  if (fill.method != QuadFill::Method::None) return Pass::Any;
  if (look == QuadLook::Picture) return Pass::Picture;
  return look == QuadLook::Box && corner <= 0 ? Pass::Flat : Pass::Shape;
}

size_t UiBatch::RunFor(const engine::Rect& rect, Pass pass) {
  // Quads of one program go in one draw call. A quad may join an earlier run of its program when
  // it overlaps none of the quads drawn after that run, so every pixel is still painted in order.
  // A small quad after one that shows in part (a count over a power-up's cooldown) is cheaper
  // drawn by the program that does everything than in a call of its own.
  if (runs_.size() > shadeBarrier_ && runs_.back().pass == Pass::Any &&
      rect.width * rect.height <= SMALL_QUAD) {
    return runs_.size() - 1;
  }
  auto overlaps = [&](const Run& run) {
    for (int v = run.first; v < run.first + run.count; v += 6) {
      // A quad's first and third corners are opposite.
      const Vertex& a = vertices_[static_cast<size_t>(v)];
      const Vertex& c = vertices_[static_cast<size_t>(v) + 2];
      if (std::min(a.x, c.x) < rect.x + rect.width && rect.x < std::max(a.x, c.x) &&
          std::min(a.y, c.y) < rect.y + rect.height && rect.y < std::max(a.y, c.y)) {
        return true;
      }
    }
    return false;
  };
  for (size_t back = 0; back < std::min(runs_.size() - shadeBarrier_, LOOK_BACK); ++back) {
    const Run& run = runs_[runs_.size() - 1 - back];
    if (run.pass == pass) return runs_.size() - 1 - back;
    if (overlaps(run)) break;
  }
  runs_.push_back({static_cast<int>(vertices_.size()), 0, pass, {}});
  return runs_.size() - 1;
}

void UiBatch::Warm(unsigned texture, int width, int height) {
  Begin(width, height);
  // Nothing at all: premultiplied, it adds nothing and takes nothing from what is under it.
  auto corner = [](float x, float y) {
    return Vertex{x, y, 0, 0, x - 0.5f, y - 0.5f, 0.5f, 0.5f, 0, 0, 0, 1, {0, 0, 0, 0}};
  };
  const Vertex quad[6] = {corner(0, 0), corner(1, 0), corner(1, 1),
                          corner(0, 0), corner(1, 1), corner(0, 1)};
  for (const ScreenShade& shade : {ScreenShade{}, ScreenShade::Of(0, 0, 0, 0.5f)}) {
    for (size_t pass = 0; pass < PASSES; ++pass) {
      runs_.push_back({static_cast<int>(vertices_.size()), 6, static_cast<Pass>(pass), shade});
      vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    }
  }
  End(texture);
  Begin(width, height);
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
    hash.Add(static_cast<int>(run.pass));
    hash.Add(run.shade.scale);
    hash.Add(run.shade.add);
  }
  hash.Add(sceneShade_.scale);
  hash.Add(sceneShade_.add);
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
    const size_t pass = static_cast<size_t>(run.pass) + (run.shade.IsNone() ? 0 : PASSES);
    programs_[pass].Use();
    glUniform2f(viewLocations_[pass], static_cast<float>(width_), static_cast<float>(height_));
    glUniform4f(shadeLocations_[pass], run.shade.add[0], run.shade.add[1], run.shade.add[2],
                run.shade.scale);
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
