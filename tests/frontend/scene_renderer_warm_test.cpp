/*
 * Checks that warming a renderer changes nothing in the frames it draws later. The fixture sets up
 * one small scene and one offscreen target. The test draws the scene with a fresh renderer, then
 * warms a second renderer, reads what that left, and draws the same scene with it. The runtime is
 * not stepped between draws, so the two pictures can be compared byte for byte.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/post_process_volume.h"
#include "engine/runtime.h"
#include "frontend/scene_renderer.h"
#include "offscreen_gl.h"

namespace frontend {
namespace {

constexpr int WIDTH = 320, HEIGHT = 180;

// An opaque sphere behind a see-through cube, as the main camera sees them, drawn into an
// offscreen picture.
class SceneRendererWarmTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(target_.Make(WIDTH, HEIGHT, /*withDepth=*/true));
    engine::Entity& eye = runtime_.CreateEntity("Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    volume_ = &runtime_.CreateEntity("Volume").AddComponent<engine::PostProcessVolume>();
    Shape(engine::Mesh::Sphere, {0, 0, 8}, {0.9f, 0.2f, 0.1f, 1});
    Shape(engine::Mesh::Cube, {0.5f, 0, 5}, {0.1f, 0.4f, 0.9f, 0.5f});
    runtime_.Step(1 / 60.f);
  }

  void Shape(engine::Mesh mesh, engine::Vec3 at, engine::Color colour) {
    engine::Entity& entity = runtime_.CreateEntity("Shape");
    entity.GetTransform().SetPosition(at);
    entity.GetTransform().SetLocalScale({2, 2, 2});
    auto& renderer = entity.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material->color = colour;
  }

  std::vector<uint8_t> Picture() {
    // Four bytes a pixel, matching GL_RGBA with GL_UNSIGNED_BYTE below: 320 * 180 * 4 = 230400.
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  OffscreenTarget target_;
  engine::Runtime runtime_;
  engine::PostProcessVolume* volume_ = nullptr;
};

// Warming leaves the grey of no camera behind, and nothing of itself in the frames that follow:
// no shape of its own, no slowed time, no colouring.
TEST_F(SceneRendererWarmTest, LeavesTheGreyAndFramesAsIfItNeverRan) {
  for (float aberration : {0.f, 1.f}) {
    SCOPED_TRACE(aberration);
    volume_->chromaticAberrationIntensity = aberration;
    std::vector<uint8_t> cold;
    {
      // Its own scope ends this renderer before the second is made, so the reference picture comes
      // from one that was never warmed.
      SceneRenderer renderer;
      renderer.Draw(runtime_, WIDTH, HEIGHT, target_.Framebuffer());
      cold = Picture();
    }
    SceneRenderer renderer;
    renderer.Warm(WIDTH, HEIGHT, target_.Framebuffer());
    const std::vector<uint8_t> left = Picture();
    int notGrey = 0;
    // The whole || is the right side of +=, so a pixel adds 1 at most, even when both its red and
    // blue are off.
    for (size_t i = 0; i < left.size(); i += 4) notGrey += left[i] != 128 || left[i + 2] != 128;
    EXPECT_EQ(notGrey, 0);
    renderer.Draw(runtime_, WIDTH, HEIGHT, target_.Framebuffer());
    EXPECT_TRUE(Picture() == cold);
    // Without this, a renderer that drew only grey would pass the comparison above.
    EXPECT_FALSE(cold == left) << "the scene is more than the grey";
  }
}

}  // namespace
}  // namespace frontend
