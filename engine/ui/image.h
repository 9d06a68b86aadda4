#pragma once
// Picture widgets: Image (a sprite, plain, nine-sliced or partly filled)
// and RawImage (a whole texture with its own texture coordinates).

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  UiDrawKind drawKind() const override { return UiDrawKind::Image; }

  // Without a sprite the image is a plain rectangle of its colour.
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  // Shown instead of sprite while set (a button's sprite swap).
  const SpritePtr& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpritePtr sprite);
  const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  // 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // One of the Origin enumerations of fillMethod, as an int.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  // Sliced: whether the middle part is drawn.
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);
  // Simple and filled: keep the sprite's aspect inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  // Sliced: scales the borders (2 draws them half as wide).
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m);

  // Sprite pixels per widget unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;
  void SetNativeSize() override;
  float preferredWidth() const override;
  float preferredHeight() const override;

  float* AnimatableFloat(std::string_view name) override;

 private:
  SpritePtr sprite_, overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1;
};

class RawImage final : public Graphic {
 public:
  UiDrawKind drawKind() const override { return UiDrawKind::RawImage; }

  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr texture);
  // The part of the texture drawn, in 0..1 texture coordinates.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& r);

  // Texture pixels times the uv rectangle's size.
  void SetNativeSize() override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TexturePtr texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
