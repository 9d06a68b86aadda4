/*
 * Tests font metrics, glyph bitmaps and the atlas they are packed into, using the DejaVu faces
 * installed on the machine. Measuring and drawing are kept apart: an advance can be asked for
 * without creating any bitmap, while fetching a glyph packs it into an atlas page once. Characters
 * the main face lacks come from a fallback face and then from the replacement character; with no
 * usable font or library at all, measuring falls back to a fixed estimate and nothing is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also skips the test body, so a machine without the fonts reports a skip and
    // not a failure.
    if (!fonts_.Available(FontFace::Regular)) GTEST_SKIP() << "no DejaVu fonts in " << fonts_.directory();
  }
  // A new object for each test, so its atlas starts empty; the test that counts pages depends on
  // that.
  Fonts fonts_;
};

TEST_F(FontsTest, MetricsComeFromTheFaceAndGrowWithTheSize) {
  const FontMetrics small = fonts_.Metrics(FontFace::Regular, 20), large = fonts_.Metrics(FontFace::Regular, 40);
  EXPECT_GT(small.ascent, 0);
  EXPECT_GT(small.descent, 0);
  // The slack of 1 allows for rounding to whole pixels, and the 2 below does the same for doubling
  // the size.
  EXPECT_GE(small.lineHeight, small.ascent + small.descent - 1);
  EXPECT_NEAR(large.lineHeight, small.lineHeight * 2, 2.0f);
  // Proportional, not an estimate: a W is far wider than an i, and bold is wider still.
  EXPECT_GT(fonts_.Advance(FontFace::Regular, 20, U'W'), 2 * fonts_.Advance(FontFace::Regular, 20, U'i'));
  EXPECT_GT(fonts_.Advance(FontFace::Bold, 20, U'W'), fonts_.Advance(FontFace::Regular, 20, U'W'));
}

TEST_F(FontsTest, AGlyphsBitmapSitsOnTheBaselineInsideItsAdvance) {
  const FontMetrics m = fonts_.Metrics(FontFace::Regular, 32);
  const Glyph& h = fonts_.GetGlyph(FontFace::Regular, 32, U'H');
  ASSERT_GE(h.slot.page, 0);
  EXPECT_GT(h.width, 0);
  EXPECT_GT(h.top, 0);
  EXPECT_LE(h.top, m.ascent);
  // top is measured upwards from the baseline to the bitmap's upper edge, so top minus height is
  // its lower edge: 0 on the baseline, negative below it.
  EXPECT_EQ(h.top - h.height, 0) << "an H stands on the baseline";
  EXPECT_LE(h.bearingX + h.width, h.advance + 1);
  const Glyph& g = fonts_.GetGlyph(FontFace::Regular, 32, U'g');
  EXPECT_LT(g.top - g.height, 0) << "a g reaches below the baseline";
  EXPECT_GE(g.top - g.height, -m.descent);
  const Glyph& space = fonts_.GetGlyph(FontFace::Regular, 32, U' ');
  // Page -1 marks a glyph without a bitmap. It still has an advance, so the pen moves on.
  EXPECT_EQ(space.slot.page, -1) << "a space has nothing to draw";
  EXPECT_GT(space.advance, 0);
}

TEST_F(FontsTest, AGlyphReachingLeftOfItsPenIsPlacedThere) {
  // The slanted j's tail hangs under the letter before it.
  const Glyph& j = fonts_.GetGlyph(FontFace::Italic, 40, U'j');
  ASSERT_GE(j.slot.page, 0);
  // A negative bearing starts the bitmap left of the pen; clamping it to 0 would push the letter
  // to the right.
  EXPECT_LT(j.bearingX, 0);
  EXPECT_LE(j.bearingX + j.width, j.advance + 2) << "the bitmap is shifted right of where the face puts it";
}

TEST_F(FontsTest, MeasuringMakesNoBitmapsAndDrawingAddsEachGlyphOnce) {
  fonts_.Advance(FontFace::Regular, 24, U'Q');
  EXPECT_TRUE(fonts_.atlas().pages().empty()) << "measuring headless should not rasterise";
  fonts_.GetGlyph(FontFace::Regular, 24, U'Q');
  ASSERT_EQ(fonts_.atlas().pages().size(), 1u);
  // The version rises when something is packed into the page, so an unchanged value shows that the
  // second fetch came from the cache.
  const uint64_t version = fonts_.atlas().pages()[0].version;
  fonts_.GetGlyph(FontFace::Regular, 24, U'Q');
  EXPECT_EQ(fonts_.atlas().pages()[0].version, version) << "the same glyph was packed twice";
  fonts_.GetGlyph(FontFace::Regular, 24, U'R');
  EXPECT_GT(fonts_.atlas().pages()[0].version, version);
}

TEST_F(FontsTest, ControlCharactersTakeNoSpaceAndMissingGlyphsShowAsReplacement) {
  // A tab or carriage return gets zero width here and not the width of a replacement glyph.
  EXPECT_EQ(fonts_.Advance(FontFace::Regular, 20, U'\t'), 0);
  EXPECT_EQ(fonts_.Advance(FontFace::Regular, 20, U'\r'), 0);
  // A private-use code point no DejaVu face has.
  EXPECT_EQ(fonts_.Advance(FontFace::Regular, 20, 0xF8FF), fonts_.Advance(FontFace::Regular, 20, 0xFFFD));
  // A missing character is still drawn, as the replacement, so its page is a real one and not -1.
  EXPECT_GE(fonts_.GetGlyph(FontFace::Regular, 20, 0xF8FF).slot.page, 0);
}

TEST_F(FontsTest, ChineseKoreanAndJapaneseComeFromTheFallbackFace) {
  if (!std::filesystem::exists(Fonts::kFallbackFile)) GTEST_SKIP() << "no fallback face installed";
  const float replacement = fonts_.Advance(FontFace::Regular, 24, 0xFFFD);
  // One character each from Han, Hangul, Hiragana and Katakana, so a fallback covering only some
  // of the scripts is noticed.
  for (char32_t ch : {U'\u4E2D', U'\uD55C', U'\u3042', U'\u30EC'}) {  // 中 한 あ レ
    const Glyph& g = fonts_.GetGlyph(FontFace::Regular, 24, ch);
    EXPECT_GE(g.slot.page, 0) << static_cast<int>(ch);
    EXPECT_GT(g.width, 8) << static_cast<int>(ch);
    EXPECT_GT(g.advance, 16) << static_cast<int>(ch);
    // A missing character would take the replacement's advance, so a different one shows that a
    // real glyph was found.
    EXPECT_NE(g.advance, replacement) << static_cast<int>(ch);
  }
  EXPECT_TRUE(fonts_.Provides(FontFace::Regular, U'\u4E2D'));
  EXPECT_FALSE(fonts_.Provides(FontFace::Regular, 0xF8FF));
  // Every style draws them from the one fallback face.
  EXPECT_EQ(fonts_.Advance(FontFace::Bold, 24, U'\u4E2D'), fonts_.Advance(FontFace::Regular, 24, U'\u4E2D'));
  // Latin letters keep the DejaVu faces.
  Fonts withoutFallback(Fonts::kDefaultDirectory, "");
  // Equal advances with and without the fallback show that it is not consulted for letters the
  // main face has.
  EXPECT_EQ(withoutFallback.Advance(FontFace::Regular, 24, U'Q'), fonts_.Advance(FontFace::Regular, 24, U'Q'));
  EXPECT_EQ(withoutFallback.Advance(FontFace::Regular, 24, U'\u4E2D'), replacement) << "no fallback: the replacement";
}

TEST(FontsFallbackTest, AMissingFontDirectoryOrLibraryLogsOnceAndEstimates) {
  struct Case {
    const char* directory;
    const char* library;
    const char* named;  // in the error
  };
  const Case cases[] = {
      {"/nonexistent/fonts", Fonts::kLibrary, "/nonexistent/fonts"},
      {Fonts::kDefaultDirectory, "libSDL2_ttf-not-installed.so.0", "libSDL2_ttf-not-installed.so.0"},
  };
  // The two cases break one thing each, the font directory or the library, and must end in the
  // same estimate.
  for (const Case& c : cases) {
    ScopedLogCapture log;
    Fonts fonts(c.directory, Fonts::kFallbackFile, c.library);
    EXPECT_FALSE(fonts.Available(FontFace::Regular));
    TextBlock b;
    b.spans = {TextSpan{"abcd"}, TextSpan{"ef", Color::white(), true, true}};
    b.pixelSize = 20;
    // Six letters over two spans at 20 pixels give 6 × 10 = 60 across, and one line gives 1.15 ×
    // 20 = 23 down. The second span's style flags change nothing in the estimate.
    const Vector2 size = MeasureText(fonts, b);
    // The font-free estimate: half an em a glyph, lines 1.15 em apart.
    EXPECT_FLOAT_EQ(size.x, 60) << c.named;
    EXPECT_FLOAT_EQ(size.y, 23);
    const TextLayout layout = LayOutText(fonts, b);
    EXPECT_TRUE(layout.glyphs.empty()) << "nothing can be drawn without a font";
    // Layout reports the measured size even with no glyphs, so text boxes keep their dimensions
    // without a font.
    EXPECT_EQ(layout.size, size);
    EXPECT_EQ(fonts.GetGlyph(FontFace::Bold, 20, U'x').slot.page, -1);
    // Counted after a check, a measure, a layout and a glyph fetch in another face, any of which
    // could have logged again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one clear error, not one a face or a glyph";
    EXPECT_TRUE(log.ContainsError(c.named));
  }
}

}  // namespace
}  // namespace engine
