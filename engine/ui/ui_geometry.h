#pragma once
// The triangles of a canvas's draw list: every picture widget (images simple,
// sliced, tiled or filled, raw images, plain rectangles) as one batch with its
// texture and clip, in the list's order. Text is left to the backend's own
// text drawing for now: its batch names the item and holds no vertices.

#include <span>

#include "engine/render/draw_batch.h"
#include "engine/ui/ui_draw.h"

namespace engine {

// Adds the item's batch; nothing for an item that shows nothing (hidden, or
// of no alpha). `index` is the item's place in its list.
void AddItemGeometry(const UiDrawItem& item, int index, DrawBatchList& out);
// Every item of the list, back to front, into `out` (emptied first).
void BuildCanvasGeometry(std::span<const UiDrawItem> items, DrawBatchList& out);

}  // namespace engine
