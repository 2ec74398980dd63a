/*
 * Measures what a plain picture costs on this machine: a bare clear, or a fixed field of instanced
 * cubes with a full-screen fill behind it. The constructor uploads the geometry once, Draw renders
 * one picture, and MedianMs times Draw and the window's swap together over many frames. The
 * constructor, Draw and the destructor all call OpenGL directly, so the context must be current
 * for each of them.
 */
#include "frontend/frame_floor.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/math/quaternion.h"
#include "frontend/game_window.h"
#include "frontend/mat4.h"
#include "frontend/mesh_geometry.h"

namespace frontend {
namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// screen. With z equal to w, its depth is the far plane's.
const char* FILL_VERTEX = R"(#version 300 es
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* FILL_FRAGMENT = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
  fragColor = vec4(0.45, 0.62, 0.85, 1.0);
}
)";

// aPlace holds a cube's offset in xyz and its size in w.
const char* CUBE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition * aPlace.w + aPlace.xyz, 1.0);
  vColor = vec4(abs(aNormal) * 0.5 + 0.3, 1.0);
}
)";

// Frames drawn before timing begins, so first-use costs stay out of the samples.
constexpr int WARM_FRAMES = 10;

}  // namespace

FrameFloor::FrameFloor()
    : fill_(FILL_VERTEX, FILL_FRAGMENT, "floor fill"),
      cubes_(CUBE_VERTEX, VERTEX_COLOUR_FRAGMENT, "floor cubes") {
  viewProjection_ = cubes_.Uniform("uViewProjection");
  // The fill takes its corners from gl_VertexID, so its array has no attributes.
  glGenVertexArrays(1, &emptyArray_);
  const std::vector<MeshVertex> cube = BuildMeshGeometry(engine::Mesh::Cube);
  cubeVertexCount_ = static_cast<GLsizei>(cube.size());
  // A field of cubes ahead of the camera, as the run's track stretches ahead of the runner.
  std::vector<float> places;
  for (int i = 0; i < CUBES; ++i) {
    // Rows of 15, each farther and slightly higher: cube 17 is column -5 in row 1, placed at (-8,
    // -1.35, 9) with size 1.
    const float column = static_cast<float>(i % 15) - 7.f, row = static_cast<float>(i / 15);
    places.insert(places.end(), {column * 1.6f, -1.5f + 0.15f * row, 6.f + 3.f * row, 1.f});
  }
  glGenVertexArrays(1, &cubeArray_);
  glBindVertexArray(cubeArray_);
  glGenBuffers(1, &cubeVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, cubeVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(MeshVertex)),
               cube.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  // The normal is read from one Vec3 into the vertex, right after the position.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(sizeof(engine::Vec3)));
  glGenBuffers(1, &cubeOffsets_);
  // Attributes 0 and 1 keep the buffer bound when their pointers were set, so binding another one
  // here doesn't disturb them.
  glBindBuffer(GL_ARRAY_BUFFER, cubeOffsets_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(places.size() * sizeof(float)),
               places.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  // Advances the place once per cube instead of once per vertex.
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

FrameFloor::~FrameFloor() {
  GLuint buffers[] = {cubeVertices_, cubeOffsets_};
  glDeleteBuffers(2, buffers);
  GLuint arrays[] = {emptyArray_, cubeArray_};
  glDeleteVertexArrays(2, arrays);
}

void FrameFloor::Draw(Picture picture, int width, int height, GLuint framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glClearColor(0.2f, 0.2f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Leaving here also keeps a zero height out of the aspect division below.
  if (picture == Picture::Clear || width <= 0 || height <= 0) return;
  glEnable(GL_DEPTH_TEST);
  // The fill's depth equals the cleared depth of 1, so a strict less-than test would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // The view swings a little every frame: the yaw climbs in 0.2 degree steps from -3 to about 3,
  // then jumps back.
  turn_ = turn_ >= 6 ? 0 : turn_ + 0.2f;
  const Mat4 viewProjection =
      Mat4::Perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.3f, 500) *
      Mat4::View({0, 2, 0}, engine::Quat::Euler(12, turn_ - 3, 0));
  cubes_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glBindVertexArray(cubeArray_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, cubeVertexCount_, CUBES);
  // The fill's triangle winds counter-clockwise, which counts as a back face here, so culling
  // would drop it.
  glDisable(GL_CULL_FACE);
  // The fill lies at the far plane, behind the cubes, as the game's sky does.
  fill_.Use();
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

double FrameFloor::MedianMs(Picture picture, GameWindow& window, int frames) {
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  std::vector<double> spent;
  spent.reserve(static_cast<size_t>(std::max(frames, 0)));
  for (int frame = -WARM_FRAMES; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    Draw(picture, width, height);
    // The swap is inside the timed span, so any wait in it counts towards the frame.
    window.Swap();
    if (frame >= 0) {
      spent.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  if (spent.empty()) return 0;
  // For an even count this is the upper middle: of 4 samples, the third smallest. nth_element puts
  // just that one in place, without a full sort.
  auto middle = spent.begin() + static_cast<std::ptrdiff_t>(spent.size() / 2);
  std::nth_element(spent.begin(), middle, spent.end());
  return *middle;
}

}  // namespace frontend
