#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/camera.h"
#include "engine/post_process_volume.h"
#include "engine/render_registry.h"
#include "engine/render_settings.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "frontend/picture_hash.h"

namespace frontend {
namespace {

// Everything a pixel's colour needs is worked out per vertex, and the pixels only pass it on: on
// a software renderer each operation per pixel costs milliseconds a frame (a per-pixel vignette
// alone took ten). The style's colouring (tint, saturation) is linear in the colour, so per
// vertex it is exact, and so is a popup's shade over the screen (see ScreenShade) but where a
// colour passes the brightest inside a triangle: the clamp of writing a pixel comes first there,
// and per vertex it is only near. The vignette follows the vertex's place on the screen, which is
// why the large quads of the ground and the backdrop are made of many cells.
#define GRADE_GLSL                                                                        \
  "uniform vec3 uTint;\n"                                                                 \
  "uniform float uSaturation;\n"                                                          \
  "uniform float uVignette;\n"                                                            \
  "uniform vec4 uShade;\n"                                                                \
  "vec3 Grade(vec3 colour, vec4 clip) {\n"                                                \
  "  colour *= uTint;\n"                                                                  \
  "  float grey = dot(colour, vec3(0.299, 0.587, 0.114));\n"                              \
  "  colour = mix(vec3(grey), colour, uSaturation);\n"                                    \
  "  vec2 place = clip.w > 0.0 ? clamp(clip.xy / clip.w, -1.5, 1.5) : vec2(1.5);\n"       \
  "  vec2 fromCentre = place * vec2(0.5, 0.375);\n"                                       \
  "  float edge = smoothstep(0.3, 0.8, length(fromCentre));\n"                            \
  "  colour *= 1.0 - uVignette * edge;\n"                                                 \
  "  return uShade.w < 1.0 ? clamp(colour, 0.0, 1.0) * uShade.w + uShade.rgb : colour;\n" \
  "}\n"

const char* LIT_VERTEX = "#version 300 es\n" GRADE_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uHaze;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 linear = mat3(model);
  // The inverse transpose of rotation times scale is rotation over scale.
  vec3 squares = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                      dot(linear[2], linear[2]));
  vec3 n = normalize(linear * (aNormal / max(squares, vec3(1e-8))));
  float diffuse = max(dot(n, uToLight), 0.0);
  // A little light from the other side keeps the faces turned away from the sun readable.
  float fill = max(-dot(n, uToLight), 0.0) * 0.15;
  vec3 lit = aColor.rgb * (uAmbient + vec3(0.7) * diffuse + fill);
  float haze = clamp((distance(world.xyz, uEye) - 60.0) / 400.0, 0.0, 0.35);
  gl_Position = uViewProjection * world;
  vColor = vec4(Grade(mix(lit, uHaze, haze), gl_Position), aColor.a);
}
)";

// A grid at the far plane, so what is already drawn hides it, over the band of the screen above
// the horizon (from uBandLow up); the sky's colour is worked out at its corners.
const char* SKY_VERTEX = "#version 300 es\n" GRADE_GLSL R"(
layout(location = 0) in vec2 aCorner;
uniform float uBandLow;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 vColor;
void main() {
  vec2 corner = vec2(aCorner.x, mix(uBandLow, 1.0, aCorner.y * 0.5 + 0.5));
  vec3 direction = normalize(uForward + corner.x * uRight + corner.y * uUp);
  float rise = direction.y;
  vec3 colour = rise > 0.0 ? mix(uHorizon, uTop, pow(clamp(rise / 0.6, 0.0, 1.0), 0.7))
                           : mix(uHorizon, uHorizon * 0.7, clamp(-rise * 3.0, 0.0, 1.0));
  gl_Position = vec4(corner, 1.0, 1.0);
  vColor = vec4(Grade(colour, gl_Position), 1.0);
}
)";

// Slowed time's fringes start at this distance from the screen's middle, in halves of the screen
// across each way: inside it the picture is left as drawn.
#define FRINGE_START "0.75"
constexpr float FRINGE_START_NDC = 0.75f;

const char* FRINGE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// Red and blue pulled apart at the screen's edges only, a few pixels at full strength: the
// picture of slowed time. Wide fringes, or fringes over the track in the middle, read as a
// faulty display rather than as an effect.
const char* ABERRATION_FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform float uAberration;
out vec4 fragColor;
void main() {
  // From the pixel's own centre: the interpolated coordinate lands a little off the texels and
  // blurs the whole picture.
  vec2 uv = gl_FragCoord.xy / vec2(textureSize(uScene, 0));
  vec2 fromCentre = uv - 0.5;
  float edge = smoothstep()" FRINGE_START R"(, 1.4, length(fromCentre) * 2.0);
  vec2 shift = fromCentre * edge * uAberration * 0.01;
  fragColor = vec4(texture(uScene, uv + shift).r, texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).g,
                   texture(uScene, uv - shift).b, 1.0);
}
)";

// Each shaded pixel adds one to the red channel; the count is read back as it stands.
const char* COUNT_FRAGMENT = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)";

constexpr GLuint INSTANCE_FIRST_ATTRIBUTE = 2;

// Points the bound vertex array's instance attributes at the buffer bound to GL_ARRAY_BUFFER,
// from its instance `first` on: GLES 3.0 draws cannot start at a later instance themselves.
void PointInstances(size_t first) {
  for (GLuint i = 0; i < 5; ++i) {
    const GLuint attribute = INSTANCE_FIRST_ATTRIBUTE + i;
    glVertexAttribPointer(
        attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
        reinterpret_cast<const void*>(first * sizeof(Instance) + sizeof(float) * 4 * i));
  }
}

void PointInstanceAttributes(GLuint vertexArray, GLuint vertices, GLuint indices,
                             GLuint instances) {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(sizeof(engine::Vec3)));
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint i = 0; i < 5; ++i) {
    const GLuint attribute = INSTANCE_FIRST_ATTRIBUTE + i;
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  PointInstances(0);
  glBindVertexArray(0);
}

// A vertex array of 2D points in screen space, two floats each, as the full-screen passes draw.
void UploadCorners(const std::vector<float>& corners, GLuint& array, GLuint& buffer) {
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(LIT_VERTEX, VERTEX_COLOUR_FRAGMENT, "lit"),
      sky_(SKY_VERTEX, VERTEX_COLOUR_FRAGMENT, "sky"),
      aberration_(FRINGE_VERTEX, ABERRATION_FRAGMENT, "chromatic aberration") {
  BuildSkyGrid();
  BuildFringeFrame();
  quadBands_.reserve(MAX_BANDED_QUADS);
  quadModels_.reserve(MAX_BANDED_QUADS);
  for (int i = 0; i < MESH_KINDS; ++i) {
    Shape& shape = shapes_[i];
    const IndexedMesh& mesh = SharedMesh(ALL_MESHES[i]);
    shape.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
    shape.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenBuffers(1, &shape.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &shape.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &shape.opaqueInstances);
    glGenBuffers(1, &shape.translucentInstances);
    glGenVertexArrays(1, &shape.opaqueArray);
    glGenVertexArrays(1, &shape.translucentArray);
    PointInstanceAttributes(shape.opaqueArray, shape.vertices, shape.indices,
                            shape.opaqueInstances);
    PointInstanceAttributes(shape.translucentArray, shape.vertices, shape.indices,
                            shape.translucentInstances);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
  for (Shape& shape : shapes_) {
    GLuint buffers[] = {shape.vertices, shape.indices, shape.opaqueInstances,
                        shape.translucentInstances};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {shape.opaqueArray, shape.translucentArray};
    glDeleteVertexArrays(2, arrays);
  }
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteBuffers(1, &skyCorners_);
  glDeleteVertexArrays(1, &fringeArray_);
  glDeleteBuffers(1, &fringeCorners_);
}

void SceneRenderer::BuildSkyGrid() {
  // Fine enough rows that the gradient bends smoothly near the horizon.
  constexpr int COLUMNS = 4, ROWS = 24;
  std::vector<float> corners;
  auto at = [](int i, int count) { return -1.f + 2.f * static_cast<float>(i) / count; };
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLUMNS; ++c) {
      const float x0 = at(c, COLUMNS), x1 = at(c + 1, COLUMNS);
      const float y0 = at(r, ROWS), y1 = at(r + 1, ROWS);
      corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  }
  skyVertexCount_ = static_cast<GLsizei>(corners.size() / 2);
  UploadCorners(corners, skyArray_, skyCorners_);
}

void SceneRenderer::BuildFringeFrame() {
  // The frame lies between a polygon inside the circle where the fringes start and the screen's
  // edge, along rays from the middle; with a vertex every 45 degrees among them, the screen's
  // corners are vertices too.
  constexpr int SIDES = 32;
  std::vector<float> corners;
  auto ray = [](int i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / SIDES;
    return engine::Vec2{std::cos(angle), std::sin(angle)};
  };
  auto inner = [&](int i) { return ray(i) * FRINGE_START_NDC; };
  for (int i = 0; i < SIDES; ++i) {
    const engine::Vec2 a = ray(i), b = ray(i + 1);
    const engine::Vec2 innerA = inner(i), innerB = inner(i + 1);
    const engine::Vec2 outerA = a * (1 / std::max(std::abs(a.x), std::abs(a.y)));
    const engine::Vec2 outerB = b * (1 / std::max(std::abs(b.x), std::abs(b.y)));
    corners.insert(corners.end(), {innerA.x, innerA.y, outerA.x, outerA.y, outerB.x, outerB.y,
                                   innerA.x, innerA.y, outerB.x, outerB.y, innerB.x, innerB.y});
  }
  fringeVertexCount_ = static_cast<GLsizei>(corners.size() / 2);
  UploadCorners(corners, fringeArray_, fringeCorners_);
}

void SceneRenderer::FindSceneObjects(engine::Runtime& runtime) {
  if (camera_ && camera_->IsActiveAndEnabled()) return;
  // Searching walks every entity and gathers a list, so a scene without a camera (the menus) is
  // searched again only now and then; a lost camera (a scene change) is looked for at once.
  const engine::Scene* scene = &runtime.Scenes().GetActiveScene();
  if (scene == searchedScene_ && scene->Name() == searchedName_ &&
      ++framesSinceSearch_ < RESEARCH_FRAMES) {
    return;
  }
  camera_ = engine::Camera::Main();
  volume_ = camera_ ? runtime.FindComponent<engine::PostProcessVolume>() : nullptr;
  searchedScene_ = camera_ ? nullptr : scene;
  searchedName_ = camera_ ? "" : scene->Name();
  framesSinceSearch_ = 0;
}

void SceneRenderer::Draw(engine::Runtime& runtime, int width, int height, GLuint framebuffer) {
  Prepare(runtime, width, height);
  Submit(framebuffer);
}

uint64_t SceneRenderer::Prepare(engine::Runtime& runtime, int width, int height) {
  drawCalls_ = 0;
  FindSceneObjects(runtime);
  width_ = width;
  height_ = height;
  viewed_ = camera_ && width > 0 && height > 0;
  PictureHash picture;
  picture.Add(width);
  picture.Add(height);
  picture.Add(viewed_);
  if (!viewed_) return picture.Value();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  view_ = CameraView::Of(*camera_, aspect);
  batcher_.Gather(engine::RenderRegistry::Get(), view_, runtime.time.time);
  FindHiddenRows();
  const engine::PostProcessVolume* volume =
      volume_ && volume_->IsActiveAndEnabled() ? volume_.Get() : nullptr;
  aberrationIntensity_ = volume ? volume->chromaticAberrationIntensity : 0.f;
  grade_ = Grade{};
  if (volume && volume->profile) {
    grade_.tint = volume->profile->tint;
    grade_.saturation = volume->profile->saturation;
    grade_.vignette = volume->profile->vignette;
  }

  // Everything Submit reads: the view, the colouring, the sky and light, the instances.
  picture.Add(view_.viewProjection.m);
  picture.Add(view_.position);
  picture.Add(view_.rotation);
  picture.Add(view_.fieldOfView);
  picture.Add(aberrationIntensity_);
  picture.Add(grade_.tint);
  picture.Add(grade_.saturation);
  picture.Add(grade_.vignette);
  const engine::RenderSettings& settings = engine::RenderSettings::Get();
  picture.Add(settings.ambientLight);
  picture.Add(settings.skybox ? settings.skybox->color : engine::Color{});
  picture.Add(settings.skybox ? settings.skybox->secondaryColor : engine::Color{});
  picture.Add(settings.skybox != nullptr);
  for (int i = 0; i < MESH_KINDS; ++i) {
    const InstanceBatcher::Batch& batch = batcher_.Of(ALL_MESHES[i]);
    picture.Add(batch.opaque);
    picture.Add(batch.translucent);
  }
  return picture.Value();
}

void SceneRenderer::Submit(GLuint framebuffer) {
  drawCalls_ = 0;
  vertices_ = 0;
  const int width = width_, height = height_;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  if (!viewed_) {
    const engine::Color grey = shade_.Over({0.5f, 0.5f, 0.5f, 1});
    glClearColor(grey.r, grey.g, grey.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  DrawScene(view_, false);
  if (aberrationIntensity_ > 0.001f) DrawAberration(aberrationIntensity_);
  if (measureOverdraw_) {
    CountOverdraw(view_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
  }
}

void SceneRenderer::DrawScene(const CameraView& view, bool counting) {
  if (counting) {
    glClearColor(0, 0, 0, 0);
  } else {
    // Below the sky's band only the horizon's colour could show, and the clear paints it there.
    const engine::RenderSettings& settings = engine::RenderSettings::Get();
    engine::Color horizon =
        settings.skybox ? settings.skybox->secondaryColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
    horizon = {horizon.r * grade_.tint.r, horizon.g * grade_.tint.g, horizon.b * grade_.tint.b, 1};
    const float grey = 0.299f * horizon.r + 0.587f * horizon.g + 0.114f * horizon.b;
    auto saturate = [&](float channel) {
      return std::clamp(grey + (channel - grey) * grade_.saturation, 0.f, 1.f);
    };
    const engine::Color clear =
        shade_.Over({saturate(horizon.r), saturate(horizon.g), saturate(horizon.b), 1});
    glClearColor(clear.r, clear.g, clear.b, 1);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Triangles wound outwards by the right-hand rule show clockwise in this left-handed world.
  glFrontFace(GL_CW);
  if (counting) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  }
  DrawShapes(view, false, counting ? *litCount_ : lit_);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  DrawSky(view, counting ? *skyCount_ : sky_);
  glEnable(GL_BLEND);
  if (!counting) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  DrawShapes(view, true, counting ? *litCount_ : lit_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::CountOverdraw(const CameraView& view) {
  if (!litCount_) {
    litCount_ = std::make_unique<GlProgram>(LIT_VERTEX, COUNT_FRAGMENT, "lit count");
    skyCount_ = std::make_unique<GlProgram>(SKY_VERTEX, COUNT_FRAGMENT, "sky count");
  }
  const int calls = drawCalls_, vertices = vertices_;
  countTarget_.Bind(width_, height_);
  DrawScene(view, true);
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  countPixels_.resize(pixels * 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, countPixels_.data());
  uint64_t shaded = 0;
  for (size_t i = 0; i < pixels; ++i) shaded += countPixels_[i * 4];
  overdraw_ = static_cast<float>(static_cast<double>(shaded) / static_cast<double>(pixels));
  drawCalls_ = calls;
  vertices_ = vertices;
}

void SceneRenderer::Warm(int width, int height, GLuint framebuffer) {
  if (width <= 0 || height <= 0) return;
  // A shape of each kind straight ahead of a camera at the origin, half see-through.
  Instance ahead{};
  for (int i = 0; i < 4; ++i) ahead.model[i * 5] = 1;
  ahead.model[14] = 5;
  ahead.color[0] = ahead.color[1] = ahead.color[2] = 1;
  ahead.color[3] = 0.5f;
  warmInstances_.assign(1, ahead);
  view_ = CameraView{};
  view_.aspect = static_cast<float>(width) / static_cast<float>(height);
  view_.view = Mat4::View(view_.position, view_.rotation);
  view_.projection =
      Mat4::Perspective(view_.fieldOfView, view_.aspect, view_.nearClip, view_.farClip);
  view_.viewProjection = view_.projection * view_.view;
  grade_ = Grade{};
  width_ = width;
  height_ = height;
  viewed_ = true;
  for (float aberration : {0.f, 1.f}) {
    aberrationIntensity_ = aberration;
    Submit(framebuffer);
  }
  warmInstances_.clear();
  aberrationIntensity_ = 0;
  viewed_ = false;
  Submit(framebuffer);
}

void SceneRenderer::UseGrade(const GlProgram& program) const {
  glUniform3f(program.Uniform("uTint"), grade_.tint.r, grade_.tint.g, grade_.tint.b);
  glUniform1f(program.Uniform("uSaturation"), grade_.saturation);
  glUniform1f(program.Uniform("uVignette"), grade_.vignette);
  glUniform4f(program.Uniform("uShade"), shade_.add[0], shade_.add[1], shade_.add[2], shade_.scale);
}

void SceneRenderer::DrawSky(const CameraView& view, const GlProgram& program) {
  const engine::RenderSettings& settings = engine::RenderSettings::Get();
  const engine::Color top =
      settings.skybox ? settings.skybox->color : engine::Color{0.5f, 0.5f, 0.5f, 1};
  const engine::Color horizon =
      settings.skybox ? settings.skybox->secondaryColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
  const float tanY = std::tan(view.fieldOfView * std::numbers::pi_v<float> / 360.f);
  const engine::Vec3 forward = view.rotation * engine::Vec3::Forward();
  const engine::Vec3 right = view.rotation * engine::Vec3::Right() * (tanY * view.aspect);
  const engine::Vec3 up = view.rotation * engine::Vec3::Up() * tanY;
  // The screen's direction at (x, y) rises by forward.y + x right.y + y up.y: the horizon's lowest
  // point on screen is at a side, and the band starts a little under it. A camera upside down
  // gets the whole screen.
  float bandLow = -1;
  if (up.y > 1e-4f) {
    bandLow = std::max(-1.f, (-forward.y - std::abs(right.y)) / up.y - 0.02f);
    if (bandLow >= 1) return;
  }
  // Rows that opaque quads (the backdrop) cover from side to side keep the depth test from
  // drawing any sky there: it need not be tried.
  const RowBand open =
      HiddenRows::Unhidden(view.viewProjection, {bandLow, 1}, -1, 1, view.farClip, quadModels_);
  if (open.Empty()) return;
  int firstRow = 0, rows = 0;
  open.Pixels(height_, firstRow, rows);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, firstRow, width_, rows);
  program.Use();
  glUniform1f(program.Uniform("uBandLow"), bandLow);
  glUniform3f(program.Uniform("uForward"), forward.x, forward.y, forward.z);
  glUniform3f(program.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(program.Uniform("uUp"), up.x, up.y, up.z);
  glUniform3f(program.Uniform("uTop"), top.r, top.g, top.b);
  glUniform3f(program.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  UseGrade(program);
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLES, 0, skyVertexCount_);
  glDisable(GL_SCISSOR_TEST);
  ++drawCalls_;
  vertices_ += skyVertexCount_;
}

void SceneRenderer::DrawShapes(const CameraView& view, bool translucent, const GlProgram& program) {
  const engine::RenderSettings& settings = engine::RenderSettings::Get();
  const engine::Color haze =
      settings.skybox ? settings.skybox->secondaryColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
  // The sun stands high, behind the camera's left shoulder, so the cube tops facing the runner
  // are the brightest faces on screen.
  const engine::Vec3 toLight = engine::Vec3{-0.35f, 0.85f, -0.4f}.Normalized();
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(program.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(program.Uniform("uAmbient"), settings.ambientLight.r, settings.ambientLight.g,
              settings.ambientLight.b);
  glUniform3f(program.Uniform("uEye"), view.position.x, view.position.y, view.position.z);
  glUniform3f(program.Uniform("uHaze"), haze.r, haze.g, haze.b);
  UseGrade(program);
  // Opaque shapes nearest first, so the depth test turns away what they hide unshaded.
  const engine::Mesh* order = translucent ? ALL_MESHES : batcher_.DrawOrder();
  for (int k = 0; k < MESH_KINDS; ++k) {
    const size_t i = static_cast<size_t>(order[k]);
    const InstanceBatcher::Batch& batch = batcher_.Of(order[k]);
    const std::vector<Instance>& instances = !warmInstances_.empty() ? warmInstances_
                                             : translucent           ? batch.translucent
                                                                     : batch.opaque;
    if (instances.empty()) continue;
    const Shape& shape = shapes_[i];
    glBindBuffer(GL_ARRAY_BUFFER, translucent ? shape.translucentInstances : shape.opaqueInstances);
    // Orphaning the old store lets the driver keep drawing last frame's while this one fills.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(translucent ? shape.translucentArray : shape.opaqueArray);
    const bool banded = !translucent && order[k] == engine::Mesh::Quad && warmInstances_.empty() &&
                        !quadBands_.empty();
    if (banded) {
      DrawBandedQuads(shape);
    } else {
      DrawInstances(shape, 0, instances.size());
    }
  }
  glBindVertexArray(0);
}

void SceneRenderer::DrawInstances(const Shape& shape, size_t first, size_t count) {
  if (count == 0) return;
  if (first > 0) PointInstances(first);
  glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  if (first > 0) PointInstances(0);
  ++drawCalls_;
  vertices_ += shape.vertexCount * static_cast<int>(count);
}

void SceneRenderer::DrawBandedQuads(const Shape& shape) {
  // Runs of quads that show in every row go together; each banded one alone, in its rows.
  size_t runStart = 0;
  for (size_t q = 0; q < quadBands_.size(); ++q) {
    if (!quadBands_[q]) continue;
    DrawInstances(shape, runStart, q - runStart);
    runStart = q + 1;
    int first = 0, count = 0;
    quadBands_[q]->Pixels(height_, first, count);
    if (count == 0) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, first, width_, count);
    DrawInstances(shape, q, 1);
    glDisable(GL_SCISSOR_TEST);
  }
  DrawInstances(shape, runStart, quadBands_.size() - runStart);
}

void SceneRenderer::FindHiddenRows() {
  quadBands_.clear();
  quadModels_.clear();
  const std::vector<Instance>& quads = batcher_.Of(engine::Mesh::Quad).opaque;
  if (!cutHiddenRows_ || quads.size() > MAX_BANDED_QUADS) return;
  quadModels_.resize(quads.size());
  for (size_t q = 0; q < quads.size(); ++q) {
    std::copy(std::begin(quads[q].model), std::end(quads[q].model), quadModels_[q].m);
  }
  if (quads.size() < 2) return;
  bool anyBanded = false;
  for (size_t q = 0; q < quads.size(); ++q) {
    const RowBand band = HiddenRows::VisibleBand(view_.viewProjection, quadModels_[q], quadModels_);
    // A band worth a draw call of its own hides at least a quarter of the screen's rows.
    const bool worth = band.high - band.low < 1.5f;
    quadBands_.push_back(worth ? std::optional<RowBand>(band) : std::nullopt);
    anyBanded = anyBanded || worth;
  }
  if (!anyBanded) quadBands_.clear();
}

void SceneRenderer::DrawAberration(float intensity) {
  // Slowed time recolours only the screen's edges, from the picture as drawn. Copying the picture
  // is a plain copy of memory; drawing it off-screen and back took a full-screen pass more.
  sceneCopy_.Take(width_, height_);
  glBindVertexArray(fringeArray_);
  aberration_.Use();
  glUniform1i(aberration_.Uniform("uScene"), 0);
  glUniform1f(aberration_.Uniform("uAberration"), intensity);
  glDrawArrays(GL_TRIANGLES, 0, fringeVertexCount_);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_ += fringeVertexCount_;
}

}  // namespace frontend
