#pragma once
// Geometry as a backend draws it: plain coloured, textured triangles, one
// batch for each thing drawn, in draw order. The engine builds it (sprites,
// lines, trails, particles, text, development lines, interface widgets), so what is
// drawn can be read and tested headless; a backend only uploads and draws.
// The list keeps its memory when cleared, so a frame built into the same list
// again allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

// Laid out as a backend uploads it: position, texture coordinate, colour bytes.
struct DrawVertex {
  Vector3 position{0};
  Vector2 uv{0};
  Color32 color;
};
static_assert(sizeof(DrawVertex) == 24, "vertices are uploaded as they are");

DrawVertex MakeDrawVertex(const Vector3& position, const Vector2& uv, const Color& color);
// The colour bytes MakeDrawVertex writes, for many vertices of one colour.
Color32 VertexColor(const Color& color);

// How a batch meets the pixels its camera's sprite masks mark (sprite_masking.h).
enum class BatchMasking : uint8_t {
  None,
  InsideMask,   // drawn only where its mask set marked
  OutsideMask,  // drawn only where it did not
};

// One drawable's triangles: `count` vertices (three a triangle) from `first`.
struct DrawBatch {
  const Texture2D* texture = nullptr;  // null: plain colour (or a glyph page)
  // Otherwise -1; else the texture is this page of the frame's glyph atlas,
  // whose texels are coverage: drawn in the vertex colour.
  int32_t glyphPage = -1;
  uint32_t first = 0, count = 0;
  // When set, only pixels inside clipRect (screen pixels, origin bottom-left) are drawn.
  bool clipped = false;
  Rect clipRect;
  // With masking, the index of the camera pass's mask set it is drawn against.
  BatchMasking masking = BatchMasking::None;
  uint32_t maskSet = 0;
  // For a batch that writes a mask: texels whose alpha is at or below this mark nothing.
  float alphaCutoff = 0;
};

class DrawBatchList {
 public:
  // Empties the list, keeping its memory.
  void Clear();
  // Starts the next batch; the vertices added after it belong to it. An empty
  // batch is taken over by the next one.
  DrawBatch& Add(const Texture2D* texture);
  // Corners in winding order (bottom-left, bottom-right, top-right, top-left for a
  // front-facing rectangle), as the triangles (0, 1, 2) and (0, 2, 3).
  void Quad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d);
  void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

  // Batches with at least one vertex, in draw order.
  std::span<const DrawBatch> batches() const;
  // The batch at this index of batches(), to mark after its triangles went in.
  DrawBatch& batch(size_t index) { return batches_[index]; }
  std::span<const DrawVertex> vertices() const { return vertices_; }
  std::span<const DrawVertex> VerticesOf(const DrawBatch& batch) const {
    return std::span<const DrawVertex>(vertices_).subspan(batch.first, batch.count);
  }
  bool empty() const { return batches().empty(); }

 private:
  void Grow(uint32_t n) { batches_.back().count += n; }
  std::vector<DrawVertex> vertices_;
  std::vector<DrawBatch> batches_;
};

}  // namespace engine
