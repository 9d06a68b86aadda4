#pragma once
// Glyph bitmaps packed into square pages of 8-bit coverage, kept on the CPU
// as far down as they are filled.
// A page's version grows whenever it gains glyphs, so a backend uploads a page
// again only when it changed. Pages are only ever added to, never cleared.

#include <cstdint>
#include <vector>

namespace engine {

struct AtlasPage {
  int size = 0;                    // width and height in texels
  // The page's top rows, `size` bytes each, as far down as bitmaps reach (and a
  // little more, so smooth sampling below the last bitmap reads empty texels);
  // every row below them is empty. A page holds only the rows it uses.
  std::vector<uint8_t> coverage;
  uint64_t version = 0;            // grows with every bitmap added
  int rows() const { return size > 0 ? static_cast<int>(coverage.size() / static_cast<size_t>(size)) : 0; }
};

// Where a bitmap went: texels from the page's top-left corner; page -1 when nowhere.
struct AtlasSlot {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
 public:
  // The driver keeps each page's whole square: a scene's glyphs left most of a
  // 1024-texel page empty, and more pages open when they are needed.
  explicit GlyphAtlas(int pageSize = 512);

  // Copies a bitmap of coverage bytes (rows `pitch` bytes apart) into the
  // current page, opening a new one when it is full. A bitmap larger than a
  // page, or an empty one, goes nowhere.
  AtlasSlot Add(int width, int height, const uint8_t* coverage, int pitch);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  int pageSize() const { return pageSize_; }

 private:
  int pageSize_;
  std::vector<AtlasPage> pages_;
  // Shelf packing: bitmaps go left to right along a row as tall as its tallest.
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

}  // namespace engine
