/*
 * Turns a pixel rectangle of a texture into world-sized geometry. Create fixes the rect, pivot and
 * scale; bounds() derives a local box around the pivot from them, and the renderers take that box
 * to world space. Sprite renderers and masks join separate lists.
 */
#include "engine/render/sprite.h"

#include "engine/object/transform.h"
#include "engine/render/render_system.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  // The name must be read before the next line moves the texture away.
  s->name_ = texture ? texture->name() : std::string();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // A zero or negative scale would make every size infinite.
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  // Without a texture the rect is one pixel, 0.01 units wide at the default scale.
  const Rect r = texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                         : Rect{0, 0, 1, 1};
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  const Vector2 size = rect_.size() / pixelsPerUnit_;
  // The pivot is the local origin, so the centre is offset from it: a 100 by 50 rect at 100 pixels
  // per unit with pivot (0, 0) is centred at (0.5, 0.25).
  const Vector2 center = (rect_.size() * 0.5f - pivot()) / pixelsPerUnit_;
  return Bounds{Vector3(center, 0), Vector3(size * 0.5f, 0)};
}

Vector2 Sprite::uvMin() const {
  if (!texture_) return {0, 0};
  return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const {
  if (!texture_) return {1, 1};
  return {rect_.xMax() / static_cast<float>(texture_->width()), rect_.yMax() / static_cast<float>(texture_->height())};
}

// Assigned as shared, so material() clones it instead of handing out the default for editing.
SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::DefaultSpriteMaterial()); }

Bounds SpriteRenderer::bounds() const { return sprite_ ? WorldBounds(sprite_->bounds()) : Renderer::bounds(); }

void SpriteRenderer::GetWorldCorners(Vector3 (&out)[4]) const {
  const Bounds b = sprite_ ? sprite_->bounds() : Bounds{};
  const Vector3 mn = b.min(), mx = b.max();
  float x0 = mn.x, x1 = mx.x, y0 = mn.y, y1 = mx.y;
  // Flipping mirrors about the pivot, as the sprite's origin is its pivot.
  if (flipX_) {
    // The ends are negated but not swapped back: -0.2 to 0.8 becomes 0.2 to -0.8. Each corner thus
    // keeps its texture corner and the picture appears mirrored.
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY_) {
    y0 = -y0;
    y1 = -y1;
  }
  const Matrix4x4 m = transform().drawnLocalToWorldMatrix();
  const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(local[i], 1));
}

void SpriteRenderer::Join(RenderSystem& rs) { rs.spriteRendererList().Add(this); }
void SpriteRenderer::Leave(RenderSystem& rs) { rs.spriteRendererList().Remove(this); }

Bounds SpriteMask::bounds() const { return sprite_ ? WorldBounds(sprite_->bounds()) : Renderer::bounds(); }
void SpriteMask::Join(RenderSystem& rs) { rs.spriteMaskList().Add(this); }
void SpriteMask::Leave(RenderSystem& rs) { rs.spriteMaskList().Remove(this); }

}  // namespace engine
