/*
 * Places each bitmap at a pen position on the last page, starting a new row when the width runs
 * out and a new page when the height does. Earlier pages are not written again, and a page grows
 * only downwards, so slots already handed out stay valid.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(1, pageSize)) {}

AtlasSlot GlyphAtlas::Add(int width, int height, const uint8_t* coverage, int pitch) {
  if (width <= 0 || height <= 0 || width > pageSize_ || height > pageSize_ || !coverage) return {};
  // One texel of space between bitmaps, so smooth sampling never bleeds a neighbour in.
  if (!pages_.empty() && penX_ + width > pageSize_) {
    penX_ = 0;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (pages_.empty() || penY_ + height > pageSize_) {
    AtlasPage page;
    page.size = pageSize_;
    pages_.push_back(std::move(page));
    penX_ = penY_ = rowHeight_ = 0;
  }
  AtlasPage& page = pages_.back();
  // Rows are added in bands, with at least one empty row below the lowest bitmap.
  constexpr int kBand = 64;
  // A 20-row bitmap at the top needs 21 rows and gets 64; one at row 50 needs 71 and gets 128. The
  // page size caps this.
  if (const int needed = penY_ + height + 1; needed > page.rows()) {
    const int rows = std::min(pageSize_, (needed + kBand - 1) / kBand * kBand);
    std::vector<uint8_t> grown;
    grown.reserve(static_cast<size_t>(rows) * static_cast<size_t>(pageSize_));
    // Rows have a fixed width, so appending zeroed rows leaves the offsets of existing texels
    // unchanged.
    grown.assign(page.coverage.begin(), page.coverage.end());
    grown.resize(static_cast<size_t>(rows) * static_cast<size_t>(pageSize_), 0);
    page.coverage = std::move(grown);
  }
  for (int row = 0; row < height; ++row)
    std::memcpy(&page.coverage[static_cast<size_t>(penY_ + row) * static_cast<size_t>(pageSize_) + static_cast<size_t>(penX_)],
                coverage + static_cast<size_t>(row) * static_cast<size_t>(pitch), static_cast<size_t>(width));
  ++page.version;
  const AtlasSlot slot{static_cast<int>(pages_.size()) - 1, penX_, penY_, width, height};
  penX_ += width + 1;
  rowHeight_ = std::max(rowHeight_, height);
  return slot;
}

}  // namespace engine
