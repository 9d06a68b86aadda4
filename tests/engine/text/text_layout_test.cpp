/*
 * Checks text layout against real font metrics: line breaking, measured size, anchoring, per-line
 * alignment, styled spans, broken UTF-8 and the link from each glyph to its atlas bitmap. Most
 * tests build a TextBlock with Block, change a few fields, run LayOutText and inspect the placed
 * glyphs through Lines or Extent. Expected positions are derived from MeasureText or Advance on
 * the same fonts, not written as fixed pixel numbers. Glyph quads are bitmap bounds and may differ
 * from pen positions by a pixel or so, hence the tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/text_layout.h"

namespace engine {
namespace {

// Each test gets its own Fonts, and so an atlas that starts without glyphs from other tests. Where
// the regular face cannot be found, SetUp skips the test instead of failing it.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts_.Available(FontFace::Regular)) GTEST_SKIP() << "no DejaVu fonts in " << fonts_.directory();
  }

  // One span in a 1000 x 500 box with its corner at the origin. Y grows upwards, so text placed at
  // the top hangs down from y = 500.
  static TextBlock Block(std::string text, float pixelSize = 20) {
    TextBlock b;
    b.spans = {TextSpan{std::move(text)}};
    b.pixelSize = pixelSize;
    b.rect = Rect{0, 0, 1000, 500};
    return b;
  }
  // The code points of each line, as laid out (spaces draw nothing, so they do not show).
  static std::vector<std::u32string> Lines(const TextLayout& layout) {
    // Sized from lineCount and not from the glyphs, so a blank line still shows as an empty
    // string. Two newlines in a row between a and b give three entries.
    std::vector<std::u32string> lines(static_cast<size_t>(layout.lineCount));
    for (const PlacedGlyph& g : layout.glyphs) lines[static_cast<size_t>(g.line)] += g.codePoint;
    return lines;
  }
  static Rect Extent(const TextLayout& layout) {
    // The bounds start inside out so that the first glyph replaces all four. A layout without
    // glyphs would give a rectangle of negative size, so callers need visible text.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
      x0 = std::min(x0, g.quad.xMin());
      y0 = std::min(y0, g.quad.yMin());
      x1 = std::max(x1, g.quad.xMax());
      y1 = std::max(y1, g.quad.yMax());
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  float Width(const std::string& text, float pixelSize = 20) { return MeasureText(fonts_, Block(text, pixelSize)).x; }

  Fonts fonts_;
};

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWhenWrappingAtSpaces) {
  struct Case {
    const char* text;
    bool wrap;
    const char* fits;  // the box is as wide as this text
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {"Two\nlines", false, "", {U"Two", U"lines"}},
      {"one two three", false, "one", {U"onetwothree"}},  // no wrapping: one line however narrow
      {"one two three", true, "one two", {U"onetwo", U"three"}},
      {"one two three", true, "three", {U"one", U"two", U"three"}},
      {"a\n\nb", true, "b", {U"a", U"", U"b"}},
      // A word wider than the box alone breaks inside it.
      {"abcdefgh", true, "abcd", {U"abcd", U"efgh"}},
  };
  for (const Case& c : cases) {
    TextBlock b = Block(c.text);
    b.wrap = c.wrap;
    // Half a pixel of slack keeps rounding from pushing the last fitting word onto the next line.
    // An empty string leaves the box at its 1000 pixels.
    if (*c.fits) b.rect.width = Width(c.fits) + 0.5f;
    const TextLayout layout = LayOutText(fonts_, b);
    EXPECT_EQ(Lines(layout), c.lines) << c.text;
    if (c.wrap) {
      // The space at a break must not count towards the line's width: "one two " with its trailing
      // space would be wider than a box cut for "one two".
      EXPECT_LE(layout.size.x, b.rect.width) << "a wrapped line wider than its box: " << c.text;
    }
  }
}

TEST_F(TextLayoutTest, TheMeasuredSizeIsTheLaidOutExtent) {
  for (const char* text : {"Hello", "Wide WWWW", "Two\nlines of text", "gyp jq"}) {
    TextBlock b = Block(text);
    const Vector2 measured = MeasureText(fonts_, b);
    const TextLayout layout = LayOutText(fonts_, b);
    // Exact on purpose: measuring and laying out the same block must arrive at the same size.
    EXPECT_EQ(layout.size, measured) << text;
    const FontMetrics m = fonts_.Metrics(FontFace::Regular, 20);
    // The height counts whole lines, not the ink in them, so two lines measure twice the line
    // height whatever letters they hold.
    EXPECT_FLOAT_EQ(measured.y, m.lineHeight * static_cast<float>(layout.lineCount)) << text;
    // Every glyph drawn lies in the measured box at the top-left of the rectangle.
    const Rect e = Extent(layout);
    EXPECT_GE(e.xMin(), -1.0f) << text;
    EXPECT_LE(e.xMax(), measured.x + 2.0f) << text;
    EXPECT_GE(e.xMax(), measured.x - 3.0f) << text << ": the last glyph's bearing aside, the text fills its width";
    EXPECT_LE(e.yMax(), 500.0f) << text;
    // The text hangs from the top edge at 500, so its lowest ink may not fall below 500 minus the
    // measured height, descenders included.
    EXPECT_GE(e.yMin(), 500.0f - measured.y) << text;
  }
}

TEST_F(TextLayoutTest, TheAnchorPlacesTheTextInItsRectangle) {
  struct Case {
    TextAnchor anchor;
    float x, y;  // the text box's left and bottom in a 400 x 200 rectangle at (100, 50)
  };
  // Measured once, since the anchor moves the text but does not change its size.
  const TextBlock probe = Block("Anchor");
  const Vector2 size = MeasureText(fonts_, probe);
  const float w = size.x, h = size.y;
  // The rectangle runs from 100 to 500 across and from 50 to 250 upwards, with its centre at (300,
  // 150). Right-anchored text therefore starts at 500 - w, and upper-anchored text has its bottom
  // at 250 - h.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 250 - h},          {TextAnchor::UpperCenter, 300 - w / 2, 250 - h},
      {TextAnchor::UpperRight, 500 - w, 250 - h},     {TextAnchor::MiddleLeft, 100, 150 - h / 2},
      {TextAnchor::MiddleCenter, 300 - w / 2, 150 - h / 2}, {TextAnchor::MiddleRight, 500 - w, 150 - h / 2},
      {TextAnchor::LowerLeft, 100, 50},               {TextAnchor::LowerCenter, 300 - w / 2, 50},
      {TextAnchor::LowerRight, 500 - w, 50},
  };
  for (const Case& c : cases) {
    TextBlock b = probe;
    b.anchor = c.anchor;
    b.rect = Rect{100, 50, 400, 200};
    const Rect e = Extent(LayOutText(fonts_, b));
    const int id = static_cast<int>(c.anchor);
    EXPECT_NEAR(e.xMin(), c.x, 2.0f) << "anchor " << id;
    EXPECT_NEAR(e.xMax(), c.x + w, 3.0f) << "anchor " << id;
    // Ink does not fill the line height, so vertically the glyphs are only required to stay inside
    // the expected box, while both horizontal edges are compared.
    EXPECT_GE(e.yMin(), c.y - 1.0f) << "anchor " << id;
    EXPECT_LE(e.yMax(), c.y + h + 1.0f) << "anchor " << id;
  }
}

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
  TextBlock b = Block("W\nWWW");
  b.anchor = TextAnchor::UpperRight;
  const TextLayout layout = LayOutText(fonts_, b);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_NEAR(layout.glyphs[0].quad.xMax(), layout.glyphs[3].quad.xMax(), 1.0f) << "right-aligned lines end together";
}

TEST_F(TextLayoutTest, ALineAlignmentPlacesShortLinesWithinTheAnchoredText) {
  // World text: the anchor places the whole text on its point, the alignment
  // places each shorter line within the text's width.
  const float wide = Width("WWW"), narrow = Width("W");
  for (const float alignment : {0.0f, 0.5f, 1.0f}) {
    TextBlock b = Block("W\nWWW");
    b.anchor = TextAnchor::MiddleCenter;
    // A rectangle without size acts as a point: the middle-centre anchor puts the middle of the
    // text on (200, 100).
    b.rect = Rect{200, 100, 0, 0};
    // The short line starts at this fraction of the spare width: level with the long one at 0,
    // (wide - narrow) / 2 in at 0.5, and ending with it at 1.
    b.lineAlignment = alignment;
    const TextLayout layout = LayOutText(fonts_, b);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_NEAR(Extent(layout).center().x, 200, 2.0f) << "the text stays centred on its point, alignment " << alignment;
    // The same glyph starts each line, so their bitmaps are as far apart as their pens.
    EXPECT_NEAR(layout.glyphs[0].quad.xMin() - layout.glyphs[1].quad.xMin(), alignment * (wide - narrow), 1.0f)
        << "alignment " << alignment;
  }
}

TEST_F(TextLayoutTest, StyledSpansKeepTheirColoursFacesAndSizes) {
  TextBlock b = Block("");
  // The second span is bold, and the third sets its own size of 40. The others take the block's 20
  // pixels.
  b.spans = {TextSpan{"ab", Color(1, 0, 0, 1)}, TextSpan{"cd", Color(0, 1, 0, 1), true},
             TextSpan{"ef", Color(0, 0, 1, 1), false, false, 40}};
  const TextLayout layout = LayOutText(fonts_, b);
  ASSERT_EQ(layout.glyphs.size(), 6u);
  EXPECT_EQ(layout.glyphs[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(layout.glyphs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(layout.glyphs[2].color, Color(0, 1, 0, 1));
  EXPECT_EQ(layout.glyphs[5].color, Color(0, 0, 1, 1));
  // The line is as wide as the plain sum of its advances, each taken in the face and size of its
  // own span.
  const float expected = fonts_.Advance(FontFace::Regular, 20, U'a') + fonts_.Advance(FontFace::Regular, 20, U'b') +
                         fonts_.Advance(FontFace::Bold, 20, U'c') + fonts_.Advance(FontFace::Bold, 20, U'd') +
                         fonts_.Advance(FontFace::Regular, 40, U'e') + fonts_.Advance(FontFace::Regular, 40, U'f');
  EXPECT_FLOAT_EQ(layout.size.x, expected);
  // Larger glyphs share the line's baseline: the big e stands where the small a does, and rises above it.
  EXPECT_NEAR(layout.glyphs[4].quad.yMin(), layout.glyphs[0].quad.yMin(), 1.0f);
  EXPECT_GT(layout.glyphs[4].quad.yMax(), layout.glyphs[0].quad.yMax() + 5);
}

TEST_F(TextLayoutTest, BrokenUtf8LaysOutAsReplacementCharacters) {
  // FF can never start a character and gives one replacement. E2 82 is a three-byte sequence cut
  // short, and each of its two bytes gives one. The literal is split because the hex escape would
  // otherwise take in the b as another digit.
  const TextLayout layout = LayOutText(fonts_, Block("a\xFF" "b\xE2\x82"));
  std::u32string shown;
  for (const PlacedGlyph& g : layout.glyphs) shown += g.codePoint;
  EXPECT_EQ(shown, U"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(layout.lineCount, 1) << "a broken byte never becomes a line break";
}

TEST_F(TextLayoutTest, GlyphsPointAtTheirBitmapsInTheAtlas) {
  const TextLayout layout = LayOutText(fonts_, Block("Hi", 30));
  ASSERT_EQ(layout.glyphs.size(), 2u);
  const auto& pages = fonts_.atlas().pages();
  for (const PlacedGlyph& g : layout.glyphs) {
    // A page of -1 turns into a huge number in this cast, so the one check covers both ends of the
    // range.
    ASSERT_LT(static_cast<size_t>(g.page), pages.size());
    const AtlasPage& page = pages[static_cast<size_t>(g.page)];
    // The uv rectangle is the quad's size in texels, and holds coverage.
    EXPECT_FLOAT_EQ(g.uv.width * static_cast<float>(page.size), g.quad.width);
    EXPECT_FLOAT_EQ(g.uv.height * static_cast<float>(page.size), g.quad.height);
    int covered = 0;
    // The uv values are fractions of the page. Adding a half before truncating finds the nearest
    // texel even when the product lands just below a whole number.
    const int x0 = static_cast<int>(g.uv.x * static_cast<float>(page.size) + 0.5f);
    const int y0 = static_cast<int>(g.uv.y * static_cast<float>(page.size) + 0.5f);
    for (int y = y0; y < y0 + static_cast<int>(g.quad.height); ++y)
      for (int x = x0; x < x0 + static_cast<int>(g.quad.width); ++x) covered += page.coverage[static_cast<size_t>(y * page.size + x)] > 128;
    // Counts texels more than half covered. Blank space in the atlas would give 0, so this shows
    // that the uv rectangle lands on a drawn glyph.
    EXPECT_GT(covered, 10) << static_cast<uint32_t>(g.codePoint);
  }
}

TEST_F(TextLayoutTest, LayoutIsTheSameWithFreshFonts) {
  TextBlock b = Block("The same text, laid out twice: WAVE jig 123");
  b.wrap = true;
  // Narrower than the text, so line breaking is part of what must repeat exactly.
  b.rect.width = 150;
  Fonts other;
  // Glyphs reach the atlas in another order in the second one; only their places matter.
  LayOutText(other, Block("zyxwvu"));
  const TextLayout a = LayOutText(fonts_, b), c = LayOutText(other, b);
  ASSERT_EQ(a.glyphs.size(), c.glyphs.size());
  EXPECT_EQ(a.size, c.size);
  for (size_t i = 0; i < a.glyphs.size(); ++i) {
    EXPECT_EQ(a.glyphs[i].quad, c.glyphs[i].quad);
    EXPECT_EQ(a.glyphs[i].codePoint, c.glyphs[i].codePoint);
  }
}

}  // namespace
}  // namespace engine
