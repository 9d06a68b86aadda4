#pragma once
// The triangles of a canvas's draw list, in the list's order, each batch with
// its item's clip: a picture widget (images simple, sliced, tiled or filled,
// raw images, plain rectangles) as one batch with its texture, a text as its
// glyph quads (a batch a glyph page), with its shadow or outline under it.

#include <span>

#include "engine/render/draw_batch.h"
#include "engine/ui/ui_draw.h"

namespace engine {

// Adds the item's batches; nothing for an item that shows nothing (hidden, or
// of no alpha).
void AddItemGeometry(const UiDrawItem& item, DrawBatchList& out);
// Every item of the list, back to front, into `out` (emptied first).
void BuildCanvasGeometry(std::span<const UiDrawItem> items, DrawBatchList& out);

}  // namespace engine
