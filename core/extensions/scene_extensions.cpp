/*
 * Clears and re-parents scene objects, fits an image to its texture's aspect and draws circles
 * from debug lines. The shorter overloads forward to the full ones, and the 3D circle drops z and
 * uses the 2D one.
 */
#include "core/extensions/scene_extensions.h"

#include <cmath>
#include <numbers>

#include "core/engine_links.h"
#include "engine/render/debug_lines.h"
#include "core/numeric.h"
#include "engine/ui/rect_transform.h"

namespace Extensions {

// Counts down because each destruction shortens the child list; the indices still to visit keep
// their meaning.
void DestroyChildren(engine::GameObject& object) {
  for (int i = object.ChildCount() - 1; i >= 0; --i)
    if (engine::GameObject* child = object.ChildAt(i)) engine::DestroyImmediate(child);
}

void SetParentAndResetPosition(engine::GameObject& object, engine::Transform& parent) {
  engine::Transform& t = object.transform();
  // Keeping the world position makes this call rewrite the local values, so scale and position
  // must be set after it. Rotation is not reset here.
  t.SetParent(&parent, true);
  t.SetLocalScale(engine::Vector3(1));
  t.SetLocalPosition(engine::Vector3(0));
}

void SetParentAndResetPosition(engine::GameObject& object, engine::GameObject& parent) {
  SetParentAndResetPosition(object, parent.transform());
}

void SetAndFitTexture(engine::RawImage* image, engine::TexturePtr texture, bool keepHeight) {
  if (!image) return;
  engine::RectTransform& rect = image->rectTransform();
  // Read before SetNativeSize, which replaces the size that the fit below has to keep.
  const engine::Vector2 size = rect.sizeDelta();
  // Taken before the move, after which `texture` can no longer be relied on.
  const engine::Texture2D* assigned = texture.get();
  image->SetTexture(std::move(texture));
  image->SetNativeSize();
  if (!assigned) return;
  const float w = static_cast<float>(assigned->width());
  const float h = static_cast<float>(assigned->height());
  // An empty texture has no aspect to keep.
  if (w <= 0 || h <= 0) return;
  // A 200 x 100 texture on an image 50 high becomes 50 * 200 / 100 = 100 wide; keeping a width of
  // 50 instead gives a height of 25.
  if (keepHeight)
    rect.SetSizeDelta(engine::Vector2(size.y * w / h, size.y));
  else
    rect.SetSizeDelta(engine::Vector2(size.x, size.x * h / w));
}

void DrawVector2(const engine::Vector2& point, float radius, const engine::Color& color, float duration) {
  // The segment count grows with the radius: 0.1 gives 10 segments.
  const int segments = core::SaturatingTruncToInt(radius * 20.0f / 0.2f);
  if (segments < 1) return;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  auto at = [&](int i) {
    const float a = step * static_cast<float>(i);
    return engine::Vector3(point.x + std::cos(a) * radius, point.y + std::sin(a) * radius, 0.0f);
  };
  // The last line ends at at(segments), a full turn, which closes the circle.
  for (int i = 0; i < segments; ++i) engine::Debug::DrawLine(at(i), at(i + 1), color, duration);
}

void DrawVector2(const engine::Vector2& point, const engine::Color& color) { DrawVector2(point, 0.1f, color, 0); }

void DrawVector3(const engine::Vector3& point, float radius, const engine::Color& color, float duration) {
  DrawVector2(engine::Vector2(point.x, point.y), radius, color, duration);
}

void DrawVector3(const engine::Vector3& point, const engine::Color& color) { DrawVector3(point, 0.1f, color, 0); }

}  // namespace Extensions
