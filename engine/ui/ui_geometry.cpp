/*
 * Converts each visible draw item into textured, clipped triangles, appended in list order so that
 * later items land on top. The item's kind picks the path: images go through the image mesh
 * builder, raw images and plain rectangles become one quad, and text is laid out and emitted as
 * glyphs after its effects. Positions are already in screen pixels, so no canvas transform is
 * applied here.
 */
#include "engine/ui/ui_geometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/text_geometry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"

namespace engine {

static Vector3 At(const Vector2& p) { return {p.x, p.y, 0}; }

void AddItemGeometry(const UiDrawItem& item, DrawBatchList& out) {
  if (!item.visible || item.color.a <= 0.001f) return;
  const Color color = item.color;
  const Color32 bytes = VertexColor(color);
  // Has to run before an item's triangles are added, since Triangle and Quad are not told which
  // batch they belong to. It also copies the item's clip onto the new batch.
  auto begin = [&](const Texture2D* texture) -> DrawBatch& {
    DrawBatch& b = out.Add(texture);
    b.clipped = item.clipped;
    b.clipRect = item.clipRect;
    return b;
  };
  switch (item.kind) {
    case UiDrawKind::Image: {
      // Slicing, filling and aspect come from the interface's own image model.
      const auto& image = *static_cast<const Image*>(item.graphic);
      const SpritePtr& sprite = image.activeSprite();
      begin(sprite ? sprite->texture().get() : nullptr);
      // Kept between calls to reuse its storage, one per thread so that threads do not share it.
      static thread_local std::vector<UiVertex> triangles;
      BuildImageMesh(image, item, triangles);
      for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        out.Triangle({At(triangles[i].position), triangles[i].uv, bytes},
                     {At(triangles[i + 1].position), triangles[i + 1].uv, bytes},
                     {At(triangles[i + 2].position), triangles[i + 2].uv, bytes});
      return;
    }
    case UiDrawKind::RawImage:
    case UiDrawKind::Other: {
      // A plain rectangle keeps these defaults: no texture and the whole unit square.
      Rect uv{0, 0, 1, 1};
      const Texture2D* texture = nullptr;
      if (item.kind == UiDrawKind::RawImage) {
        const auto& raw = *static_cast<const RawImage*>(item.graphic);
        uv = raw.uvRect();
        texture = raw.texture().get();
      }
      begin(texture);
      const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
      // Corners are stored clockwise from the bottom left but passed counter-clockwise, as 0, 3,
      // 2, 1; each must keep its matching texture corner.
      out.Quad({At(c[0]), {uv.xMin(), uv.yMin()}, bytes}, {At(c[3]), {uv.xMax(), uv.yMin()}, bytes},
               {At(c[2]), {uv.xMax(), uv.yMax()}, bytes}, {At(c[1]), {uv.xMin(), uv.yMax()}, bytes});
      return;
    }
    case UiDrawKind::Text:
    case UiDrawKind::SdfText: {
      // Laid out with the engine's fonts as layout measured it; effects go under the text itself.
      const auto& text = *static_cast<const TextGraphic*>(item.graphic);
      // The vertical scale serves as pixels per unit for the font size.
      const TextLayout layout = LayOutText(TextBlockOf(text, color, item.scale.y, item.bounds));
      DrawBatch clip;
      clip.clipped = item.clipped;
      clip.clipRect = item.clipRect;
      for (const Shadow* effect : GetEffects(*item.graphic)) {
        const Color c = effect->EffectColorFor(color);
        for (const Vector2& o : effect->Offsets()) {
          // Offsets are in widget units: (1, -1) at scale 2 moves the glyphs 2 pixels right and 2
          // down.
          const Vector2 shift = o * item.scale;
          AddGlyphs(out, layout, 1, glm::translate(Matrix4x4(1), Vector3(shift, 0)), &c, clip);
        }
      }
      // Added last to lie over its effects. It passes no colour of its own, as the runs were
      // already coloured in TextBlockOf.
      AddGlyphs(out, layout, 1, Matrix4x4(1), nullptr, clip);
      return;
    }
  }
}

void BuildCanvasGeometry(std::span<const UiDrawItem> items, DrawBatchList& out) {
  // Emptied first, so a list reused between builds holds no old batches.
  out.Clear();
  for (const UiDrawItem& item : items) AddItemGeometry(item, out);
}

}  // namespace engine
