#pragma once
// 2D pictures: a sprite is a rectangle of a texture with a pivot and a
// pixels-per-unit scale; SpriteRenderer draws one on the object's xy plane,
// SpriteMask limits where masked sprites show: its sprite's texels above the
// alpha cutoff, on its own xy plane, while it is enabled.

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
 public:
  // `rect` in texture pixels; `pivot` normalised over the rect ((0.5, 0.5) is its centre).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole texture, centred.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // May be null: the front end then draws the rect in plain colour.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  const Rect& textureRect() const { return rect_; }
  // In pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Nine-slice insets in pixels (left, bottom, right, top): the parts a sliced
  // picture keeps at their size. None by default.
  Vector4 border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = glm::max(border, Vector4(0)); }
  // Local box in world units, around the pivot (z extent 0).
  Bounds bounds() const;
  // The rect in texture coordinates: min and max corners, v up from the bottom row.
  Vector2 uvMin() const;
  Vector2 uvMax() const;

 private:
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Vector4 border_{0};
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer();

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  // The sprite's box in world space; an empty box at the position without a sprite.
  Bounds bounds() const override;
  // The sprite's four corners in world space, in the order of the texture
  // corners uvMin, (uvMin.x, uvMax.y), uvMax, (uvMax.x, uvMin.y): clockwise
  // seen from -z, mirrored about the pivot by flipX/flipY (one flip reverses
  // the winding, so sprites are drawn without face culling).
  void GetWorldCorners(Vector3 (&out)[4]) const;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

class SpriteMask final : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // Texels with alpha at or below this do not mask.
  float alphaCutoff() const { return alphaCutoff_; }
  void SetAlphaCutoff(float a) { alphaCutoff_ = Clamp01(a); }
  // With a custom range the mask affects only sprites whose sorting order is
  // above the back order and at most the front one (sprite_masking.h).
  bool isCustomRangeActive() const { return customRange_; }
  void SetIsCustomRangeActive(bool on) { customRange_ = on; }
  int frontSortingOrder() const { return frontSortingOrder_; }
  void SetFrontSortingOrder(int o) { frontSortingOrder_ = o; }
  int backSortingOrder() const { return backSortingOrder_; }
  void SetBackSortingOrder(int o) { backSortingOrder_ = o; }

  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float alphaCutoff_ = 0.2f;
  bool customRange_ = false;
  int frontSortingOrder_ = 0, backSortingOrder_ = 0;
};

}  // namespace engine
