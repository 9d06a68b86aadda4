/*
 * Turns the scene's sprite masks into draw data for one camera pass. AddSpriteMasks gathers the
 * masks that have a sprite and a layer the camera draws, then walks the pass's sprites in order,
 * asks MaskReaches which masks act on each masked one, and has AddMaskQuad append their quads to
 * the mask geometry. Each resulting set is a run of batches there, and sprite batches refer to it
 * by index. The sprite batches must already be in the pass's geometry, as they are only marked
 * here.
 */
#include "engine/render/sprite_masking.h"

#include <algorithm>
#include <vector>

#include "engine/object/transform.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"

namespace engine {

bool MaskReaches(const SpriteMask& mask, const SpriteRenderer& sprite) {
  if (!mask.isCustomRangeActive()) return true;
  return sprite.sortingOrder() > mask.backSortingOrder() && sprite.sortingOrder() <= mask.frontSortingOrder();
}

// The mask's sprite rectangle on the object's xy plane, white, as a sprite quad is laid.
static void AddMaskQuad(DrawBatchList& out, const SpriteMask& mask) {
  const Sprite& sprite = *mask.sprite();
  const Bounds b = sprite.bounds();
  const Vector3 mn = b.min(), mx = b.max();
  const Matrix4x4& m = mask.transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  const Vector2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
  const Color white = Color::white();
  DrawBatch& batch = out.Add(sprite.texture().get());
  batch.alphaCutoff = mask.alphaCutoff();
  out.Quad(MakeDrawVertex(at(mn.x, mn.y), {uv0.x, uv0.y}, white), MakeDrawVertex(at(mn.x, mx.y), {uv0.x, uv1.y}, white),
           MakeDrawVertex(at(mx.x, mx.y), {uv1.x, uv1.y}, white), MakeDrawVertex(at(mx.x, mn.y), {uv1.x, uv0.y}, white));
}

void AddSpriteMasks(CameraPass& pass, const RenderSystem& rs) {
  // Kept between frames, as a backend builds one frame after another.
  static thread_local std::vector<const SpriteMask*> seen, reaching, last;
  seen.clear();
  // Dropping masks without a sprite here is what lets AddMaskQuad dereference it.
  for (const SpriteMask* m : rs.spriteMasks())
    if (m->sprite() && pass.camera->DrawsLayer(m->gameObject().layer())) seen.push_back(m);
  last.clear();
  bool haveSet = false;
  for (size_t i = 0; i < pass.sprites.size(); ++i) {
    const SpriteRenderer& s = *pass.sprites[i];
    const SpriteMaskInteraction interaction = s.maskInteraction();
    // Unmasked sprites leave `last` alone, so masked sprites on either side of one can still share
    // a set.
    if (interaction == SpriteMaskInteraction::None) continue;
    reaching.clear();
    for (const SpriteMask* m : seen)
      if (MaskReaches(*m, s)) reaching.push_back(m);
    // The first masked sprite may be reached by no mask, and an empty `reaching` equals the empty
    // `last`. haveSet forces a set even then, or the index below would be taken from an empty
    // list.
    if (!haveSet || reaching != last) {
      SpriteMaskSet set;
      set.firstBatch = static_cast<uint32_t>(pass.maskGeometry.batches().size());
      for (const SpriteMask* m : reaching) {
        AddMaskQuad(pass.maskGeometry, *m);
        pass.masks.push_back(m);
      }
      set.batchCount = static_cast<uint32_t>(reaching.size());
      pass.maskSets.push_back(set);
      // Swapping keeps both buffers' memory; `reaching` is cleared before its next use.
      std::swap(last, reaching);
      haveSet = true;
    }
    DrawBatch& batch = pass.geometry.batch(i);
    batch.masking = interaction == SpriteMaskInteraction::VisibleInsideMask ? BatchMasking::InsideMask
                                                                            : BatchMasking::OutsideMask;
    batch.maskSet = static_cast<uint32_t>(pass.maskSets.size() - 1);
  }
}

}  // namespace engine
