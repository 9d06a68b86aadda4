#pragma once
// Parenting and clean-up of scene objects, texture fitting and debug circles.

#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/object/prefab.h"
#include "engine/ui/image.h"

namespace Extensions {

// Destroys every child at once, last child first.
void DestroyChildren(engine::GameObject& object);

// Re-parents keeping the world position, then local scale one and local position zero.
void SetParentAndResetPosition(engine::GameObject& object, engine::Transform& parent);
void SetParentAndResetPosition(engine::GameObject& object, engine::GameObject& parent);

// Clones the template, re-parents the clone's T under `parent` (world position
// kept, then local scale one, position zero, identity rotation) and returns it.
// A template without a T logs an error, and the clone is removed again.
template <class T>
T* AddContentElement(engine::GameObject& parent, const engine::GameObject& templateObject) {
  engine::GameObject& clone = engine::Instantiate(templateObject);
  T* element = clone.GetComponent<T>();
  if (!element) {
    engine::Log::Error("AddContentElement: '" + templateObject.name() + "' has no such component");
    engine::DestroyImmediate(&clone);
    return nullptr;
  }
  engine::Transform& t = element->transform();
  t.SetParent(&parent.transform(), true);
  t.SetLocalScale(engine::Vector3(1));
  t.SetLocalPosition(engine::Vector3(0));
  t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  return element;
}

// Assigns the texture to the image at its native size, then sizes the image to
// keep its former height (keepHeight) or width with the texture's aspect.
// Nothing without an image; an empty texture keeps the native size.
void SetAndFitTexture(engine::RawImage* image, engine::TexturePtr texture, bool keepHeight);

// Debug circles in the plane z = 0 (a 3D point's z is not used), drawn with
// (radius * 20 / 0.2) segments; a radius too small for one segment draws nothing.
void DrawVector2(const engine::Vector2& point, float radius = 0.1f, const engine::Color& color = engine::Color::white(),
                 float duration = 0);
void DrawVector2(const engine::Vector2& point, const engine::Color& color);
void DrawVector3(const engine::Vector3& point, float radius = 0.1f, const engine::Color& color = engine::Color::white(),
                 float duration = 0);
void DrawVector3(const engine::Vector3& point, const engine::Color& color);

}  // namespace Extensions
