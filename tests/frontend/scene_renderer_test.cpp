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
class SceneRendererTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(target_.Make(WIDTH, HEIGHT, /*withDepth=*/true));
    renderer_ = std::make_unique<SceneRenderer>();

    engine::Entity& eye = runtime_.CreateEntity("Camera");
    eye.tag = "MainCamera";
    camera_ = &eye.AddComponent<engine::Camera>();
    volume_ = &runtime_.CreateEntity("Volume").AddComponent<engine::PostProcessVolume>();
    for (int i = -40; i < 40; ++i) {
      engine::Entity& stripe = runtime_.CreateEntity("Stripe");
      stripes_.push_back(&stripe);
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

  OffscreenTarget target_;
  std::unique_ptr<SceneRenderer> renderer_;
  engine::Runtime runtime_;
  engine::PostProcessVolume* volume_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::vector<engine::Entity*> stripes_;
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

// Each pixel shaded once where a wall hides another behind it, however the two were made.
TEST_F(SceneRendererTest, AWallBehindTheStripesIsNeverShaded) {
  // Made after the stripes, so only sorting brings the stripes first.
  engine::Entity& wall = runtime_.CreateEntity("Wall");
  wall.GetTransform().SetPosition({0, 0, 30});
  wall.GetTransform().SetLocalScale({200, 200, 1});
  wall.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::Quad;
  runtime_.Step(1 / 60.f);
  renderer_->MeasureOverdraw(true);
  RedWith(0);
  EXPECT_NEAR(renderer_->Overdraw(), 1, 0.02f);
}

// With nothing in view the sky is drawn only above the horizon, and the rest of the picture is
// still painted over: no pixel keeps what was there before.
TEST_F(SceneRendererTest, TheSkyIsShadedOnlyAboveTheHorizon) {
  for (engine::Entity* stripe : stripes_) stripe->SetActive(false);
  struct Case {
    float pitch;  // degrees down
    float shadedLow, shadedHigh;
  };
  // A field of view of 60 degrees: the horizon is off the top beyond 30 degrees down.
  const Case cases[] = {{0, 0.5f, 0.53f}, {40, 0, 0}, {-40, 1, 1}, {15, 0.25f, 0.3f}};
  renderer_->MeasureOverdraw(true);
  for (const Case& c : cases) {
    camera_->GetTransform().SetLocalEulerAngles({c.pitch, 0, 0});
    runtime_.Step(1 / 60.f);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RedWith(0);
    EXPECT_GE(renderer_->Overdraw(), c.shadedLow) << "pitch " << c.pitch;
    EXPECT_LE(renderer_->Overdraw(), c.shadedHigh) << "pitch " << c.pitch;
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int untouched = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
      untouched += pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255;
    }
    EXPECT_EQ(untouched, 0) << "pitch " << c.pitch;
  }
}

}  // namespace
}  // namespace frontend
