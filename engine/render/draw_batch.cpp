/*
 * Collects triangles into one shared vertex array, with batches that each mark a run of it. Add
 * opens a run at the current end, and Quad and Triangle extend the last one, so a batch's geometry
 * must be complete before the next Add.
 */
#include "engine/render/draw_batch.h"

#include <algorithm>

namespace engine {

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color32 VertexColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

DrawVertex MakeDrawVertex(const Vector3& p, const Vector2& uv, const Color& c) { return {p, uv, VertexColor(c)}; }

static bool Holds(const DrawBatch& b) { return b.count > 0; }

void DrawBatchList::Clear() {
  vertices_.clear();
  batches_.clear();
}

DrawBatch& DrawBatchList::Add(const Texture2D* texture) {
  // The reference returned here is good only until a later Add, which may move the batches or
  // reset this one.
  if (batches_.empty() || Holds(batches_.back())) batches_.emplace_back();
  DrawBatch& b = batches_.back();
  b = DrawBatch{};
  b.texture = texture;
  b.first = static_cast<uint32_t>(vertices_.size());
  return b;
}

void DrawBatchList::Quad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
  if (batches_.empty()) Add(nullptr);
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  Grow(6);
}

void DrawBatchList::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  if (batches_.empty()) Add(nullptr);
  vertices_.insert(vertices_.end(), {a, b, c});
  Grow(3);
}

std::span<const DrawBatch> DrawBatchList::batches() const {
  std::span<const DrawBatch> all(batches_);
  // Add reuses an empty last batch, so at most that one needs trimming and the indices match
  // batches_.
  if (!all.empty() && !Holds(all.back())) all = all.first(all.size() - 1);
  return all;
}

}  // namespace engine
