#include "frontend/scene_renderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

  // The picture drawn with the aberration at an intensity, as RGBA rows from the bottom.
  std::vector<uint8_t> PictureWith(float intensity) {
    volume_->chromaticAberrationIntensity = intensity;
    renderer_->Draw(runtime_, WIDTH, HEIGHT, target_.Framebuffer());
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  // Its red channel.
  std::vector<int> RedWith(float intensity) {
    const std::vector<uint8_t> pixels = PictureWith(intensity);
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

// Slowed time is the plain picture with its red read from a little further out and its blue from
// a little further in, a little more towards the edges, and its green as it was: at every pixel,
// so no part of the screen's edge is left out of the pass, nor the middle drawn over.
TEST_F(SceneRendererTest, SlowedTimeMovesRedOutAndBlueInAtEveryPixel) {
  // The stripes, seen with the camera rolled a little, fringe both ways; with gaps between them,
  // no two faces meet, whose depth test could go either way in another picture.
  camera_->GetTransform().SetLocalEulerAngles({0, 0, 20});
  for (engine::Entity* stripe : stripes_) stripe->GetTransform().SetLocalScale({0.4f, 40, 0.1f});
  runtime_.Step(1 / 60.f);
  const std::vector<uint8_t> plain = PictureWith(0);
  // The plain picture filtered between its pixels, as a texture is, clamped at its edges.
  auto sample = [&](float u, float v, int channel) {
    const float tx = u * WIDTH - 0.5f, ty = v * HEIGHT - 0.5f;
    const float x0 = std::floor(tx), y0 = std::floor(ty), fx = tx - x0, fy = ty - y0;
    auto at = [&](float x, float y) {
      const int cx = std::clamp(static_cast<int>(x), 0, WIDTH - 1);
      const int cy = std::clamp(static_cast<int>(y), 0, HEIGHT - 1);
      return static_cast<float>(plain[(static_cast<size_t>(cy) * WIDTH + cx) * 4 + channel]);
    };
    const float low = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const float high = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return low * (1 - fy) + high * fy;
  };
  for (float intensity : {1.f, 0.4f}) {
    SCOPED_TRACE(intensity);
    // Over a colour the picture never has, so a pixel the passes leave out shows.
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<uint8_t> slowed = PictureWith(intensity);
    int wrong = 0, moved = 0;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / WIDTH;
        const float v = (static_cast<float>(y) + 0.5f) / HEIGHT;
        const float du = u - 0.5f, dv = v - 0.5f;
        const float t = std::clamp((std::sqrt(du * du + dv * dv) * 2 - 0.75f) / 0.65f, 0.f, 1.f);
        const float edge = t * t * (3 - 2 * t);
        const float su = du * edge * intensity * 0.01f, sv = dv * edge * intensity * 0.01f;
        const size_t i = (static_cast<size_t>(y) * WIDTH + x) * 4;
        const float red = sample(u + su, v + sv, 0), blue = sample(u - su, v - sv, 2);
        wrong += std::abs(slowed[i] - red) > 3 || std::abs(slowed[i + 2] - blue) > 3 ||
                 slowed[i + 1] != plain[i + 1];
        moved += slowed[i] != plain[i];
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(moved, WIDTH) << "the fringes show";
  }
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

// A wall far behind a ground, as the run's backdrop stands behind the style's ground: drawn only
// in the rows the ground leaves open, and the sky only in the rows the wall leaves open, the
// picture must be what it was, pixel for pixel.
TEST_F(SceneRendererTest, AQuadDrawnOnlyInTheRowsNearerQuadsLeaveOpenLooksTheSame) {
  engine::Entity& ground = runtime_.CreateEntity("Ground");
  ground.GetTransform().SetPosition({0, -2, 190});
  ground.GetTransform().SetEulerAngles({90, 0, 0});
  ground.GetTransform().SetLocalScale({400, 400, 1});
  auto& groundShape = ground.AddComponent<engine::MeshRenderer>();
  groundShape.mesh = engine::Mesh::Quad;
  groundShape.material->color = {0.2f, 0.6f, 0.2f, 1};
  engine::Entity& wall = runtime_.CreateEntity("Wall");
  wall.GetTransform().SetPosition({0, 0, 300});
  // Up to a little above the horizon, as the backdrop, so the sky shows over it.
  wall.GetTransform().SetLocalScale({2000, 150, 1});
  auto& wallShape = wall.AddComponent<engine::MeshRenderer>();
  wallShape.mesh = engine::Mesh::Quad;
  wallShape.material->color = {0.8f, 0.3f, 0.3f, 1};
  runtime_.Step(1 / 60.f);

  renderer_->CutHiddenRows(false);
  const std::vector<uint8_t> whole = PictureWith(0);
  const int wholeCalls = renderer_->DrawCalls();
  renderer_->CutHiddenRows(true);
  const std::vector<uint8_t> banded = PictureWith(0);
  EXPECT_EQ(renderer_->DrawCalls(), wholeCalls + 1) << "the wall is drawn in its band, alone";
  size_t differing = 0;
  for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != banded[i];
  EXPECT_EQ(differing, 0u);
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
