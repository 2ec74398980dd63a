#include "frontend/text_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log.h"
#include "frontend/ui_atlas.h"
#include "offscreen_gl.h"
#include "support/logged_errors.h"

namespace frontend {
namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";
constexpr uint32_t NOT_IN_DEJAVU = 0x4e00;  // a CJK ideograph

// An atlas in a hidden window's context and DejaVu Sans from a folder, as the UI painter has them.
class TextFontTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    atlas_ = std::make_unique<UiAtlas>();
    atlas_->SealSprites();
  }
  void TearDown() override {
    font_.reset();
    atlas_.reset();
  }
  TextFont& Open(const std::string& folder) {
    font_ = std::make_unique<TextFont>(folder, *atlas_);
    return *font_;
  }
  // A folder holding only the regular face.
  std::string RegularOnlyFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "text_font_regular_only";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(FONT_FOLDER) / TextFont::REGULAR_FILE,
                               folder / TextFont::REGULAR_FILE,
                               std::filesystem::copy_options::overwrite_existing);
    return folder.string();
  }

  std::unique_ptr<UiAtlas> atlas_;
  std::unique_ptr<TextFont> font_;
};

// The proportions of DejaVu Sans to its em: a size is the em's height, as the desktop sizes text.
TEST_F(TextFontTest, DrawsDejaVuAtItsEmSizeOnWholePixels) {
  TextFont& font = Open(FONT_FOLDER);
  ASSERT_TRUE(font.IsOpen());
  for (float pixels : {12.f, 32.f, 80.f}) {
    SCOPED_TRACE(pixels);
    const int size = TextFont::SizeIndex(pixels);
    ASSERT_EQ(TextFont::SizePixels(size), pixels);
    EXPECT_NEAR(font.LineHeight(size), pixels * 1.164f, 0.05f);
    EXPECT_NEAR(font.Ascent(size), pixels * 0.928f, 0.05f);

    const TextFont::Glyph* capital = font.Find('H', size, false);
    ASSERT_NE(capital, nullptr);
    EXPECT_NEAR(capital->region.height, pixels * 0.729f, 1.5f);
    EXPECT_NEAR(capital->advance, pixels * 0.752f, 1);
    // Standing on the baseline, its ascent below the line's top.
    EXPECT_NEAR(capital->offsetY + static_cast<float>(capital->region.height), font.Ascent(size),
                1);
    const TextFont::Glyph* descender = font.Find('p', size, false);
    ASSERT_NE(descender, nullptr);
    EXPECT_GT(descender->offsetY + static_cast<float>(descender->region.height),
              font.Ascent(size) + pixels * 0.15f);
    // Text drawn at its own size lands on the pixel grid only from whole-pixel steps.
    for (const TextFont::Glyph* glyph : {capital, descender}) {
      EXPECT_EQ(glyph->advance, std::round(glyph->advance));
      EXPECT_EQ(glyph->offsetX, std::round(glyph->offsetX));
      EXPECT_EQ(glyph->offsetY, std::round(glyph->offsetY));
    }
  }
}

TEST_F(TextFontTest, BoldComesFromTheBoldFaceAndFallsBackToTheRegularWithoutIt) {
  const int size = TextFont::SizeIndex(32);
  {
    TextFont& font = Open(FONT_FOLDER);
    const TextFont::Glyph* regular = font.Find('H', size, false);
    const TextFont::Glyph* bold = font.Find('H', size, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_GE(bold->advance, regular->advance + 2);
    EXPECT_GT(bold->region.width, regular->region.width);
  }
  engine::LogCapture log;
  const std::string folder = RegularOnlyFolder();
  TextFont& font = Open(folder);
  ASSERT_TRUE(font.IsOpen());
  EXPECT_TRUE(log.ContainsText(TextFont::BOLD_FILE));
  const TextFont::Glyph* regular = font.Find('H', size, false);
  const TextFont::Glyph* bold = font.Find('H', size, true);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->advance, regular->advance);
  EXPECT_EQ(bold->region.width, regular->region.width);
}

TEST_F(TextFontTest, AMissingRegularFaceLeavesTheFontClosedAndSaysWhichFile) {
  testing_support::ExpectErrors expectErrors;  // the font's own line
  engine::LogCapture log;
  TextFont& font = Open("/nowhere");
  EXPECT_FALSE(font.IsOpen());
  EXPECT_TRUE(log.Contains("/nowhere/DejaVuSans.ttf", engine::LogLevel::Error));
  EXPECT_EQ(font.Find('A', TextFont::SizeIndex(32), false), nullptr);
  EXPECT_GT(font.LineHeight(TextFont::SizeIndex(32)), 32);
}

TEST_F(TextFontTest, CharactersWithoutInkOrWithoutAGlyphStillLetTextGoOn) {
  TextFont& font = Open(FONT_FOLDER);
  const int size = TextFont::SizeIndex(24);
  const TextFont::Glyph* space = font.Find(' ', size, false);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->region.width, 0);
  EXPECT_GT(space->advance, 4);
  for (bool bold : {false, true}) {
    EXPECT_EQ(font.Find(NOT_IN_DEJAVU, size, bold), nullptr);
    EXPECT_EQ(font.Find(NOT_IN_DEJAVU, size, bold), nullptr);
  }
  // A missing character is not a full atlas: the next new one is made.
  EXPECT_NE(font.Find(0x00e9, size, false), nullptr);  // e acute
}

TEST_F(TextFontTest, AFullAtlasRefusesNewGlyphsUntilTheNextFrameEmptiesIt) {
  TextFont& font = Open(FONT_FOLDER);
  const int largest = TextFont::SizeIndex(1000);
  const int smallest = TextFont::SizeIndex(0);
  const TextFont::Glyph* first = font.Find('H', largest, false);
  ASSERT_NE(first, nullptr);
  // Latin, Greek and Cyrillic at the largest size, both faces, hold more than the atlas.
  for (uint32_t codepoint = 0x21; codepoint < 0x500; ++codepoint) {
    font.Find(codepoint, largest, false);
    font.Find(codepoint, largest, true);
  }
  EXPECT_EQ(font.Find('A', smallest, false), nullptr);
  EXPECT_EQ(font.Find('H', largest, false), first);  // made before it filled
  const uint64_t generation = atlas_->Generation();
  font.BeginFrame();
  EXPECT_NE(atlas_->Generation(), generation);
  EXPECT_NE(font.Find('A', smallest, false), nullptr);
  EXPECT_NE(font.Find('H', largest, false), nullptr);
}

}  // namespace
}  // namespace frontend
