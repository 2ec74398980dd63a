#include "frontend/scene_renderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/post_process_volume.h"
#include "engine/runtime.h"
#include "offscreen_gl.h"

namespace frontend {
namespace {

constexpr int WIDTH = 640, HEIGHT = 360;

// Draws a wall of black and white stripes as the main camera sees it, into an offscreen picture
// of a window's GLES3 context.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = gl_.Open(); !why.empty()) {
      if (HiddenGlWindow::DisplayRequired()) FAIL() << why;
      GTEST_SKIP() << why;
    }
    ASSERT_TRUE(target_.Make(WIDTH, HEIGHT, /*withDepth=*/true));
    renderer_ = std::make_unique<SceneRenderer>();

    engine::Entity& eye = runtime_.CreateEntity("Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    volume_ = &runtime_.CreateEntity("Volume").AddComponent<engine::PostProcessVolume>();
    for (int i = -40; i < 40; ++i) {
      engine::Entity& stripe = runtime_.CreateEntity("Stripe");
      stripe.GetTransform().SetPosition({0.25f + 0.5f * static_cast<float>(i), 0, 10});
      stripe.GetTransform().SetLocalScale({0.5f, 40, 0.1f});
      auto& shape = stripe.AddComponent<engine::MeshRenderer>();
      shape.material->color = i % 2 ? engine::Color::White() : engine::Color{0, 0, 0, 1};
    }
    runtime_.Step(1 / 60.f);
  }
  void TearDown() override { renderer_.reset(); }

  // The red channel of the picture drawn with the aberration at an intensity.
  std::vector<int> RedWith(float intensity) {
    volume_->chromaticAberrationIntensity = intensity;
    renderer_->Draw(runtime_, WIDTH, HEIGHT, target_.Framebuffer());
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<int> red(static_cast<size_t>(WIDTH) * HEIGHT);
    for (size_t i = 0; i < red.size(); ++i) red[i] = pixels[i * 4];
    return red;
  }
  static int At(const std::vector<int>& red, int x, int y) {
    return red[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)];
  }
  // How many pixels sideways the red of a window of a row has moved.
  static int ShiftAt(const std::vector<int>& plain, const std::vector<int>& shifted, int x0, int x1,
                     int y) {
    int best = 0;
    long bestError = -1;
    for (int k = -12; k <= 12; ++k) {
      long error = 0;
      for (int x = x0; x < x1; ++x) error += std::abs(At(shifted, x, y) - At(plain, x + k, y));
      if (bestError < 0 || error < bestError) {
        bestError = error;
        best = k;
      }
    }
    return best;
  }

  HiddenGlWindow gl_;  // first made, last gone
  OffscreenTarget target_;
  std::unique_ptr<SceneRenderer> renderer_;
  engine::Runtime runtime_;
  engine::PostProcessVolume* volume_ = nullptr;
};

// Slowed time's fringes ten pixels wide across the whole picture read as a faulty display.
TEST_F(SceneRendererTest, SlowedTimeFringesOnlyTheEdgesAndOnlyByAFewPixels) {
  const std::vector<int> plain = RedWith(0);
  const std::vector<int> slowed = RedWith(1);
  int changedInMiddle = 0;
  for (int y = HEIGHT / 4; y < 3 * HEIGHT / 4; ++y) {
    for (int x = WIDTH / 4; x < 3 * WIDTH / 4; ++x) {
      changedInMiddle += std::abs(At(slowed, x, y) - At(plain, x, y)) > 8;
    }
  }
  EXPECT_EQ(changedInMiddle, 0) << "the track in the middle stays sharp";
  // Near the corners, where the fringes are widest.
  const int leftCorner = ShiftAt(plain, slowed, 14, 54, 20);
  const int rightCorner = ShiftAt(plain, slowed, WIDTH - 54, WIDTH - 14, HEIGHT - 20);
  EXPECT_LE(std::abs(leftCorner), 4);
  EXPECT_LE(std::abs(rightCorner), 4);
  EXPECT_GE(std::abs(leftCorner), 1) << "the effect is still there";
  EXPECT_GE(std::abs(rightCorner), 1) << "the effect is still there";
}

}  // namespace
}  // namespace frontend
