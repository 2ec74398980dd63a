#include "frontend/ui_batch.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ui_atlas.h"
#include "offscreen_gl.h"

namespace frontend {
namespace {

constexpr int SIZE = 64;

// Quads of each program drawn in the order given into a small offscreen picture.
class UiBatchTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(target_.Make(SIZE, SIZE, /*withDepth=*/false));
    atlas_ = std::make_unique<UiAtlas>();
    batch_ = std::make_unique<UiBatch>();
  }
  void TearDown() override {
    batch_.reset();
    atlas_.reset();
  }

  struct Drawn {
    int calls;
    std::vector<uint8_t> rgba;
  };
  template <class Quads>
  Drawn Draw(Quads quads) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch_->Begin(SIZE, SIZE);
    quads(*batch_, atlas_->White());
    Drawn drawn{batch_->End(atlas_->Texture()), std::vector<uint8_t>(SIZE * SIZE * 4)};
    glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, drawn.rgba.data());
    return drawn;
  }
  static int Red(const Drawn& drawn, int x, int y) { return drawn.rgba[(y * SIZE + x) * 4]; }

  OffscreenTarget target_;
  std::unique_ptr<UiAtlas> atlas_;
  std::unique_ptr<UiBatch> batch_;
};

// Quads are gathered into one draw call per program where that changes no pixel: a quad joins an
// earlier run of its program only past quads it does not overlap.
TEST_F(UiBatchTest, QuadsGatheredByProgramStillPaintEveryPixelInOrder) {
  const engine::Color dim{0.2f, 0, 0, 1}, mid{0.5f, 0, 0, 1}, bright{1, 0, 0, 1};
  struct Case {
    std::string name;
    float lastX;  // where the last picture stands: over the box, or beside it
    int calls;
    int redOverBox;  // in the middle of the box
  };
  const Case cases[] = {
      {"a picture beside the box joins the first picture's call", 40, 2, 127},
      {"a picture over the box is drawn after it", 10, 3, 255},
  };
  for (const Case& c : cases) {
    const Drawn drawn = Draw([&](UiBatch& batch, const UiAtlas::Region& white) {
      batch.Quad({0, 0, 16, 16}, white, dim);
      batch.Quad({8, 8, 16, 16}, white, mid, QuadLook::Box, 4);  // a rounded box: its own program
      batch.Quad({c.lastX, 10, 12, 12}, white, bright);
    });
    EXPECT_EQ(drawn.calls, c.calls) << c.name;
    EXPECT_NEAR(Red(drawn, 16, 16), c.redOverBox, 2) << c.name;
    EXPECT_NEAR(Red(drawn, 10, 10), c.lastX < 16 ? 255 : 127, 2) << c.name;
    EXPECT_NEAR(Red(drawn, 2, 2), 51, 2) << c.name;
  }
}

// A see-through colour over the whole screen (a popup's dimming) is not drawn: what lies under it
// is drawn shaded as it would have been, what comes after it is not, and the picture drawn before
// the UI is left to take the shade on (SceneShade).
TEST_F(UiBatchTest, ASeeThroughColourOverTheScreenShadesWhatIsUnderItInsteadOfBeingDrawn) {
  const engine::Color red{0.8f, 0, 0, 1}, shade{0.5f, 0, 0, 0.25f}, after{0.4f, 0, 0, 1};
  const engine::Rect screen{0, 0, SIZE, SIZE};
  const Drawn drawn = Draw([&](UiBatch& batch, const UiAtlas::Region& white) {
    batch.Quad({0, 0, 16, 16}, white, red);
    batch.Quad({40, 0, 16, 16}, white, red, QuadLook::Box, 4);
    batch.Quad(screen, white, shade, QuadLook::Box);
    batch.Quad({8, 0, 16, 16}, white, after);  // over the first: may not join its call
  });
  EXPECT_EQ(drawn.calls, 3);
  // 0.8 * 0.75 + 0.5 * 0.25 of 255: the red quad and the box under the shade.
  EXPECT_NEAR(Red(drawn, 2, 8), 185, 2);
  EXPECT_NEAR(Red(drawn, 48, 8), 185, 2);
  EXPECT_NEAR(Red(drawn, 12, 8), 102, 2) << "drawn after the shade, so not under it";
  EXPECT_NEAR(Red(drawn, 30, 40), 0, 1) << "the clear is the picture's: not the UI's to shade";
  const ScreenShade& scene = batch_->SceneShade();
  EXPECT_FLOAT_EQ(scene.scale, 0.75f);
  EXPECT_FLOAT_EQ(scene.add[0], 0.125f);

  // A card over the screen after a shade hides it too, and what comes after it is drawn plainly.
  const Drawn card = Draw([&](UiBatch& batch, const UiAtlas::Region& white) {
    batch.Quad({0, 0, 16, 16}, white, red);
    batch.Quad(screen, white, shade, QuadLook::Box);
    batch.Quad(screen, white, {0.2f, 0, 0, 1}, QuadLook::Box);
    batch.Quad({0, 0, 16, 16}, white, red);
  });
  EXPECT_TRUE(batch_->CoversScreen());
  EXPECT_TRUE(batch_->SceneShade().IsNone());
  EXPECT_NEAR(Red(card, 2, 2), 204, 2);
  EXPECT_NEAR(Red(card, 30, 30), 51, 2);
}

// Warming draws with every program and leaves every pixel as it was.
TEST_F(UiBatchTest, WarmingLeavesThePictureAsItWas) {
  const Drawn before = Draw([&](UiBatch& batch, const UiAtlas::Region& white) {
    batch.Quad({0, 0, 16, 16}, white, {0.8f, 0.4f, 0.2f, 1});
  });
  batch_->Warm(atlas_->Texture(), SIZE, SIZE);
  std::vector<uint8_t> after(SIZE * SIZE * 4);
  glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
  EXPECT_EQ(after, before.rgba);
}

}  // namespace
}  // namespace frontend
