#include "frontend/frame_floor.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "offscreen_gl.h"

namespace frontend {
namespace {

constexpr int WIDTH = 320, HEIGHT = 180;

struct Share {
  double clear = 0, fill = 0, other = 0;  // of the picture's pixels
};

constexpr int PIXELS = WIDTH * HEIGHT;

// What the floor's pictures are made of, drawn into an offscreen picture with depth.
class FrameFloorTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(target_.Make(WIDTH, HEIGHT, /*withDepth=*/true));
  }

  Share Drawn(FrameFloor& floor, FrameFloor::Picture picture) {
    floor.Draw(picture, WIDTH, HEIGHT, target_.Framebuffer());
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto near = [](const uint8_t* p, int r, int g, int b) {
      return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
    };
    int clear = 0, fill = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
      clear += near(&pixels[i], 51, 51, 51);
      fill += near(&pixels[i], 115, 158, 217);
    }
    return {static_cast<double>(clear) / PIXELS, static_cast<double>(fill) / PIXELS,
            static_cast<double>(PIXELS - clear - fill) / PIXELS};
  }

  OffscreenTarget target_;
};

// A floor that drew nothing, or only the fill, would make every frame of the game look slow.
TEST_F(FrameFloorTest, ClearsOrFillsTheWholePictureWithCubesStandingInTheFill) {
  FrameFloor floor;
  const Share cleared = Drawn(floor, FrameFloor::Picture::Clear);
  EXPECT_EQ(cleared.clear, 1);

  const Share filled = Drawn(floor, FrameFloor::Picture::FillAndCubes);
  EXPECT_LT(filled.clear, 0.001) << "the fill covers what the cubes leave";
  EXPECT_GT(filled.fill, 0.2);
  EXPECT_GT(filled.other, 0.1) << "the cubes are seen";
}

}  // namespace
}  // namespace frontend
