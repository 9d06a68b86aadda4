/*
 * Holds what sprite and texture widgets show and how large they would like to be. Setters store a
 * value and call Changed, which raises the content version and marks the layout dirty. Image
 * converts sprite pixels to widget units through pixelsPerUnit, whereas RawImage counts one
 * texture pixel as one unit.
 */
#include "engine/ui/image.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Image::SetSprite(SpritePtr sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  Changed();
}

void Image::SetOverrideSprite(SpritePtr sprite) {
  if (overrideSprite_ == sprite) return;
  overrideSprite_ = std::move(sprite);
  Changed();
}

void Image::SetType(Type t) {
  type_ = t;
  Changed();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  Changed();
}
void Image::SetFillAmount(float amount) {
  // NaN would reach the renderer's geometry; read it as empty.
  const float clamped = std::isnan(amount) ? 0.0f : Clamp01(amount);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  Changed();
}
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  Changed();
}
void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  Changed();
}
void Image::SetFillCenter(bool on) {
  fillCenter_ = on;
  Changed();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  Changed();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // Zero and negative values become 0.01.
  pixelsPerUnitMultiplier_ = std::max(m, 0.01f);
  Changed();
}

// Sprite density relative to the canvas: 200 against a reference of 100 gives 2, so a sprite 64
// pixels wide prefers 32 units. Missing or non-positive densities fall back to 100, and a
// non-positive reference gives 1.
float Image::pixelsPerUnit() const {
  const SpritePtr& s = activeSprite();
  const float spritePpu = s && s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : 100.0f;
  float reference = 100;
  if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
  return reference > 0 ? spritePpu / reference : 1.0f;
}

float Image::preferredWidth() const {
  const SpritePtr& s = activeSprite();
  if (!s) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const Vector4 b = SpriteBorder(*s);
    // A bordered sprite asks only for its borders, since its middle can shrink: 12 and 12 at a
    // ratio of 1 give 24, whatever the sprite's width.
    if (b != Vector4(0)) return (b.x + b.z) / pixelsPerUnit();
  }
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  const SpritePtr& s = activeSprite();
  if (!s) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const Vector4 b = SpriteBorder(*s);
    if (b != Vector4(0)) return (b.y + b.w) / pixelsPerUnit();
  }
  return s->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
  const SpritePtr& s = activeSprite();
  if (!s) return;
  // Read once, so both sides are scaled by the same ratio.
  const float ppu = pixelsPerUnit();
  RectTransform& rt = rectTransform();
  // The native size is the plain size: both anchors meet.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
  Changed();
}

float* Image::AnimatableFloat(std::string_view name) {
  if (name != "fillAmount") return nullptr;
  // Marks the widget now; the watch below reports later writes made through the returned pointer.
  Changed();
  // Animation writes through the pointer, past the setter: the pass keeps an eye on it.
  if (UiSystem* system = rectTransform().system())
    system->WatchField(*this, &fillAmount_, [this] { Changed(); });
  return &fillAmount_;
}

void RawImage::SetTexture(TexturePtr texture) {
  if (texture_ == texture) return;
  texture_ = std::move(texture);
  Changed();
}

void RawImage::SetUvRect(const Rect& r) {
  uvRect_ = r;
  Changed();
}

// Only the shown part counts: a 256-pixel texture with a uv width of 0.5 prefers 128.
float RawImage::preferredWidth() const { return texture_ ? static_cast<float>(texture_->width()) * uvRect_.width : 0; }
float RawImage::preferredHeight() const { return texture_ ? static_cast<float>(texture_->height()) * uvRect_.height : 0; }

void RawImage::SetNativeSize() {
  if (!texture_) return;
  RectTransform& rt = rectTransform();
  // As in Image, the anchors must meet before the size delta can stand for the size itself.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({preferredWidth(), preferredHeight()});
  Changed();
}

}  // namespace engine
