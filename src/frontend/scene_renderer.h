#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object.h"
#include "frontend/camera_view.h"
#include "frontend/gl_program.h"
#include "frontend/hidden_rows.h"
#include "frontend/instance_batcher.h"
#include "frontend/mesh_geometry.h"
#include "frontend/render_target.h"
#include "frontend/screen_copy.h"
#include "frontend/screen_shade.h"

namespace engine {
class Camera;
class PostProcessVolume;
class Scene;
class Runtime;
}  // namespace engine

namespace frontend {

// Draws the 3D picture of the loaded scenes as the main camera sees it: every enabled renderer
// and particle burst in one instanced draw per shape (opaque nearest first, then see-through), the
// sky where nothing stands above the horizon, all coloured by the post-processing volume's
// profile; with chromatic aberration the picture goes through an off-screen target and a last
// pass. Without a camera the window is cleared to a neutral grey.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into a framebuffer of drawableWidth x drawableHeight pixels, the window's by default.
  void Draw(engine::Runtime& runtime, int drawableWidth, int drawableHeight,
            GLuint framebuffer = 0);
  // Draw in two halves: Prepare gathers the frame without drawing and returns the picture's
  // fingerprint; Submit draws what Prepare gathered.
  uint64_t Prepare(engine::Runtime& runtime, int drawableWidth, int drawableHeight);
  void Submit(GLuint framebuffer = 0);
  // The shade the UI lays over the whole screen, applied to the picture as it is drawn; none
  // until set.
  void ShadeBy(const ScreenShade& shade) { shade_ = shade; }
  // Draws one of every shape, opaque and see-through, with the sky, straight into the framebuffer
  // and through the off-screen picture with its last pass, then clears it to the grey: a software
  // driver builds each pipeline the first time it draws with it, and had better do it here, out
  // of sight, than in the middle of play.
  void Warm(int drawableWidth, int drawableHeight, GLuint framebuffer = 0);
  int DrawCalls() const { return drawCalls_; }
  int Instances() const { return batcher_.InstanceCount(); }
  // The vertices the last Submit sent through the vertex shader.
  int Vertices() const { return vertices_; }
  // While on, each Submit also counts the pixels it shaded, over again into an off-screen
  // picture, and reads them back: slow, for measuring only.
  void MeasureOverdraw(bool on) { measureOverdraw_ = on; }
  // The last measured Submit's shaded pixels per pixel of the picture, or 0.
  float Overdraw() const { return overdraw_; }
  // While on (the default), an opaque quad that nearer quads hide in whole rows of the screen is
  // drawn only in the rest; off, for comparing, it is drawn everywhere it is in view.
  void CutHiddenRows(bool on) { cutHiddenRows_ = on; }

 private:
  struct Shape {
    GLuint vertexArray = 0;
    GLuint vertices = 0, indices = 0;
    GLuint opaqueArray = 0, translucentArray = 0;
    GLuint opaqueInstances = 0, translucentInstances = 0;
    GLsizei vertexCount = 0, indexCount = 0;
  };
  void BuildSkyGrid();
  void BuildFringeFrame();
  void FindSceneObjects(engine::Runtime& runtime);
  void DrawScene(const CameraView& view, bool counting);
  void CountOverdraw(const CameraView& view);
  void DrawSky(const CameraView& view, const GlProgram& program);
  void DrawShapes(const CameraView& view, bool translucent, const GlProgram& program);
  // Draws `count` of the bound shape's instances from `first` on.
  void DrawInstances(const Shape& shape, size_t first, size_t count);
  void DrawBandedQuads(const Shape& shape);
  void FindHiddenRows();
  void DrawAberration(float intensity);
  void UseGrade(const GlProgram& program) const;

  struct Grade {
    engine::Color tint = engine::Color::White();
    float saturation = 1, vignette = 0;
  };

  GlProgram lit_, sky_, aberration_;
  Grade grade_;
  ScreenShade shade_;
  // What Prepare gathered for Submit.
  int width_ = 0, height_ = 0;
  bool viewed_ = false;  // a camera and a drawable: the picture is more than the grey
  CameraView view_;
  float aberrationIntensity_ = 0;
  std::vector<Instance> warmInstances_;  // drawn for every shape instead, while warming
  Shape shapes_[MESH_KINDS];
  GLuint skyArray_ = 0, skyCorners_ = 0;
  GLsizei skyVertexCount_ = 0;
  // Slowed time's last pass: the frame of the screen its fringes cover.
  GLuint fringeArray_ = 0, fringeCorners_ = 0;
  GLsizei fringeVertexCount_ = 0;
  ScreenCopy sceneCopy_;
  InstanceBatcher batcher_;
  // Beside each opaque quad of the frame, nearest first: the rows it is drawn in, when nearer
  // quads hide enough of the others; empty when every quad is drawn whole.
  static constexpr size_t MAX_BANDED_QUADS = 16;
  bool cutHiddenRows_ = true;
  std::vector<std::optional<RowBand>> quadBands_;
  std::vector<Mat4> quadModels_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::PostProcessVolume> volume_;
  static constexpr int RESEARCH_FRAMES = 30;
  const engine::Scene* searchedScene_ = nullptr;  // compared only: where no camera was found
  std::string searchedName_;
  int framesSinceSearch_ = 0;
  int drawCalls_ = 0;
  int vertices_ = 0;
  bool measureOverdraw_ = false;
  float overdraw_ = 0;
  // Made when overdraw is first measured: the same shapes, each pixel adding one.
  std::unique_ptr<GlProgram> litCount_, skyCount_;
  RenderTarget countTarget_;
  std::vector<uint8_t> countPixels_;
};

}  // namespace frontend
