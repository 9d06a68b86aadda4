/*
 * Checks how GlyphAtlas packs one-byte coverage bitmaps into pages: where a slot lands, when a row
 * or a page is full, and how a page's version and its stored rows grow. Each test builds a small
 * atlas, adds constant-filled or hand-written bitmaps, and reads texels back through the returned
 * slot at index y * size + x. The order of the Add calls matters, because a slot's place depends
 * on the bitmaps added before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

std::vector<uint8_t> Filled(int width, int height, uint8_t value) {
  return std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height), value);
}

TEST(GlyphAtlasTest, BitmapsAreCopiedWhereTheirSlotSaysWithoutOverlapping) {
  GlyphAtlas atlas(16);
  const auto a = Filled(5, 4, 10), b = Filled(6, 3, 20);
  const AtlasSlot sa = atlas.Add(5, 4, a.data(), 5);
  const AtlasSlot sb = atlas.Add(6, 3, b.data(), 6);
  ASSERT_EQ(sa.page, 0);
  ASSERT_EQ(sb.page, 0);
  EXPECT_GE(sb.x, sa.x + sa.width) << "the second bitmap overlaps the first";
  const AtlasPage& page = atlas.pages()[0];
  auto at = [&](int x, int y) { return page.coverage[static_cast<size_t>(y * page.size + x)]; };
  EXPECT_EQ(at(sa.x, sa.y), 10);
  EXPECT_EQ(at(sa.x + 4, sa.y + 3), 10);
  EXPECT_EQ(at(sb.x + 5, sb.y + 2), 20);
  // The second bitmap is three rows high, so sb.y + 3 is the first row below it and must still
  // hold the zero of an unused texel.
  EXPECT_EQ(at(sb.x, sb.y + 3), 0) << "copied past the bitmap's last row";
}

TEST(GlyphAtlasTest, RowsWrapAndAFullPageOpensANewOne) {
  GlyphAtlas atlas(16);
  const auto cell = Filled(7, 7, 1);
  std::vector<AtlasSlot> slots;
  for (int i = 0; i < 5; ++i) slots.push_back(atlas.Add(7, 7, cell.data(), 7));
  // Two 7-texel bitmaps and their gap fit a 16-texel row; two rows fit a page.
  EXPECT_EQ(slots[1].y, slots[0].y);
  // Three cells would need 21 of the 16 texels, so the third starts a new row at x 0. The fifth
  // finds both rows taken and opens page 1 at its origin.
  EXPECT_GT(slots[2].y, slots[0].y);
  EXPECT_EQ(slots[2].x, 0);
  EXPECT_EQ(slots[3].page, 0);
  EXPECT_EQ(slots[4].page, 1);
  EXPECT_EQ(slots[4].x, 0);
  EXPECT_EQ(slots[4].y, 0);
  EXPECT_EQ(atlas.pages().size(), 2u);
}

TEST(GlyphAtlasTest, APageVersionGrowsOnlyWhenThatPageGainsABitmap) {
  GlyphAtlas atlas(8);
  const auto cell = Filled(8, 8, 1);
  atlas.Add(8, 8, cell.data(), 8);
  // An 8 x 8 cell fills the whole page, so the next Add cannot touch page 0 and its version must
  // stay at this value.
  const uint64_t first = atlas.pages()[0].version;
  atlas.Add(8, 8, cell.data(), 8);  // goes to a new page
  EXPECT_EQ(atlas.pages()[0].version, first) << "an unchanged page would be uploaded again";
  EXPECT_GT(atlas.pages()[1].version, 0u);
}

TEST(GlyphAtlasTest, EmptyOrOversizedBitmapsGoNowhere) {
  GlyphAtlas atlas(8);
  const auto big = Filled(9, 2, 1);
  // Nine texels cannot fit an 8-texel page, and a zero width has nothing to store. Both answer
  // page -1, and neither may leave an empty page behind.
  EXPECT_EQ(atlas.Add(9, 2, big.data(), 9).page, -1);
  EXPECT_EQ(atlas.Add(0, 3, big.data(), 9).page, -1);
  EXPECT_TRUE(atlas.pages().empty());
}

TEST(GlyphAtlasTest, RowsAreReadAtTheirPitch) {
  GlyphAtlas atlas(8);
  // A 2 x 2 bitmap inside rows of 4 bytes: the padding must not be copied.
  const uint8_t rows[] = {1, 2, 99, 99, 3, 4, 99, 99};
  const AtlasSlot s = atlas.Add(2, 2, rows, 4);
  const AtlasPage& page = atlas.pages()[0];
  EXPECT_EQ(page.coverage[static_cast<size_t>(s.y * 8 + s.x + 1)], 2);
  // The second row starts at byte 4. Stepping by the width of 2 instead of the pitch would read 99
  // here.
  EXPECT_EQ(page.coverage[static_cast<size_t>((s.y + 1) * 8 + s.x)], 3);
  EXPECT_EQ(page.coverage[static_cast<size_t>(s.y * 8 + s.x + 2)], 0);
}

TEST(GlyphAtlasTest, APageHoldsOnlyTheRowsItUsesAndKeepsWhatItHolds) {
  GlyphAtlas atlas(256);
  const auto first = Filled(10, 20, 7);
  const AtlasSlot a = atlas.Add(10, 20, first.data(), 10);
  const AtlasPage& page = atlas.pages()[0];
  EXPECT_EQ(page.rows(), 64) << "one band of rows, not the whole page";
  EXPECT_EQ(page.coverage.size(), 64u * 256u);
  EXPECT_EQ(page.coverage.capacity(), page.coverage.size()) << "holds no more than it says";
  // Fill rows until the page has to grow past its first band, then past its end.
  const auto tall = Filled(250, 60, 9);
  // 10 + 250 texels exceed the 256 of a row, so this bitmap goes below the first and ends at row
  // 80 or later, past the 64 rows held so far.
  const AtlasSlot b = atlas.Add(250, 60, tall.data(), 250);
  ASSERT_EQ(b.page, 0);
  EXPECT_GT(page.rows(), b.y + 60) << "an empty row stays below the lowest bitmap";
  EXPECT_EQ(page.coverage[static_cast<size_t>((b.y + 60) * 256 + b.x)], 0);
  EXPECT_EQ(page.coverage[static_cast<size_t>((a.y + 19) * 256 + a.x + 9)], 7) << "lost when the page grew";
  EXPECT_EQ(page.coverage[static_cast<size_t>((b.y + 59) * 256 + b.x + 249)], 9);
  // One bitmap of 20 rows and four of 60 need 260 rows, more than a page has, so the last one goes
  // elsewhere. Page 0 is looked up again below because a longer page list may have moved its
  // elements.
  for (int i = 0; i < 3; ++i) atlas.Add(250, 60, tall.data(), 250);
  EXPECT_LE(atlas.pages()[0].rows(), 256);
  EXPECT_EQ(atlas.pages()[0].coverage.size() % 256u, 0u);
}

}  // namespace
}  // namespace engine
