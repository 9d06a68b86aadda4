/*
 * Turns a text layout into quads: it walks the glyphs in layout order, opens a batch whenever the
 * page changes, and takes each corner through the scale and then the matrix.
 */
#include "engine/render/text_geometry.h"

#include "engine/text/text_layout.h"

namespace engine {

void AddGlyphs(DrawBatchList& out, const TextLayout& layout, float scale, const Matrix4x4& m, const Color* colorOverride,
               const DrawBatch& like) {
  int page = -1;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.page < 0) continue;
    // Only neighbours share a batch: pages 0, 0, 1, 0 give three. Glyphs with a negative page are
    // skipped above, so the first one drawn differs from the starting -1 and opens a batch.
    if (g.page != page) {
      DrawBatch& b = out.Add(nullptr);
      b.clipped = like.clipped;
      b.clipRect = like.clipRect;
      b.glyphPage = g.page;
      page = g.page;
    }
    const Color c = colorOverride ? *colorOverride : g.color;
    const Rect& q = g.quad;
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x * scale, y * scale, 0, 1)); };
    // Page rows run from the top, so the quad's bottom samples the bitmap's last row.
    out.Quad(MakeDrawVertex(at(q.xMin(), q.yMin()), {g.uv.xMin(), g.uv.yMax()}, c),
             MakeDrawVertex(at(q.xMax(), q.yMin()), {g.uv.xMax(), g.uv.yMax()}, c),
             MakeDrawVertex(at(q.xMax(), q.yMax()), {g.uv.xMax(), g.uv.yMin()}, c),
             MakeDrawVertex(at(q.xMin(), q.yMax()), {g.uv.xMin(), g.uv.yMin()}, c));
  }
}

}  // namespace engine
