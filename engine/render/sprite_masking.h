#pragma once
// Which sprites a camera's sprite masks clip, decided for a backend: every
// enabled mask the camera sees marks the pixels of its sprite's texels above
// its alpha cutoff; a sprite renderer that asks to be seen inside (or
// outside) masks is drawn against the union of the masks that reach it. A
// mask reaches every sprite, or with a custom range only those whose sorting
// order is above its back order and at most its front order.

namespace engine {

struct CameraPass;
class RenderSystem;
class SpriteMask;
class SpriteRenderer;

// Whether the mask acts on the sprite, by its range.
bool MaskReaches(const SpriteMask& mask, const SpriteRenderer& sprite);

// Fills the pass's mask sets and mask geometry and marks its sprite batches
// (the first pass.sprites.size() batches of its geometry, one a sprite).
// Consecutive masked sprites reached by the same masks share one set, so a
// backend writes the marks again only where the masks change.
void AddSpriteMasks(CameraPass& pass, const RenderSystem& rs);

}  // namespace engine
