#pragma once
// Laid-out text as triangles: one quad a glyph, in batches by glyph page.

#include "engine/math/math.h"
#include "engine/render/draw_batch.h"

namespace engine {

struct TextLayout;

// Adds the glyphs of `layout`, each point scaled by `scale` and then taken by `toTarget`
// (screen pixels for the interface, world units for text in the world), in
// their own colours or all in `colorOverride`. Batches take `clip` from `like`.
void AddGlyphs(DrawBatchList& out, const TextLayout& layout, float scale, const Matrix4x4& toTarget, const Color* colorOverride,
               const DrawBatch& like = {});

}  // namespace engine
