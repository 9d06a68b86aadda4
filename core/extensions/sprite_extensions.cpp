/*
 * Measures sprite objects in pixels and world units, rescales them to a wanted size and gathers
 * bounding boxes over a tree of objects. The fit functions turn wanted size over measured size
 * into a factor on the local scale. The tree walks seed an Extents with the object's own
 * rectangle, recurse into the children and include what they return. A zero rectangle means
 * nothing to include; taking it in would stretch the box to the origin.
 */
#include "core/extensions/sprite_extensions.h"

#include <algorithm>

#include "core/engine_links.h"

namespace Extensions {

namespace {

// Must exceed the coordinates in use: a box that starts from these limits takes its edges from the
// first rectangle only while that lies inside them.
constexpr float kFar = 1000000.0f;

bool IsZero(const engine::Rect& r) { return r == engine::Rect{}; }

// Starts inverted, min above max, so that the first rectangle included sets both corners without a
// special case.
struct Extents {
  engine::Vector2 min{kFar, kFar};
  engine::Vector2 max{-kFar, -kFar};
  void Include(const engine::Rect& r) {
    min = glm::min(min, r.min());
    max = glm::max(max, r.max());
  }
  engine::Rect ToRect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

Extents StartFrom(const engine::Rect& own) {
  Extents e;
  if (!IsZero(own)) {
    e.min = own.min();
    e.max = own.max();
  }
  return e;
}

void WidenBy2DChildren(const engine::GameObject& object, Extents& extents) {
  for (int i = 0, n = object.ChildCount(); i < n; ++i) {
    // A child tree without sprites returns the inverted rectangle, which is not zero and so is
    // included, but its corners equal the starting limits and move nothing.
    const engine::Rect child = GetBoundingBoxOf2DObject(*object.ChildAt(i));
    if (!IsZero(child)) extents.Include(child);
  }
}

// Gives 0 for a zero divisor, so an empty sprite or a zero scale does not put infinity or NaN into
// a rectangle.
float Ratio(float a, float b) { return b != 0 ? a / b : 0.0f; }

}  // namespace

// Bounds 2 units wide at 100 pixels per unit and world scale 0.5 give 100. FitWidth takes the 0
// returned without a sprite as its sign to stop.
float GetWidthPixel(const engine::GameObject& object) {
  const auto sprite = core::links::SpriteOf(object);
  return sprite ? sprite->boundsSize.x * sprite->pixelsPerUnit * object.transform().lossyScale().x : 0.0f;
}

float GetHeightPixel(const engine::GameObject& object) {
  const auto sprite = core::links::SpriteOf(object);
  return sprite ? sprite->boundsSize.y * sprite->pixelsPerUnit * object.transform().lossyScale().y : 0.0f;
}

float GetWidthUnit(const engine::GameObject& object) {
  const auto sprite = core::links::SpriteOf(object);
  return sprite ? sprite->boundsSize.x * object.transform().lossyScale().x : 0.0f;
}

float GetHeightUnit(const engine::GameObject& object) {
  const auto sprite = core::links::SpriteOf(object);
  return sprite ? sprite->boundsSize.y * object.transform().lossyScale().y : 0.0f;
}

void FitWidth(engine::GameObject& object, float width) {
  const float current = GetWidthPixel(object);
  // Without a sprite (or with an empty one) there is nothing to fit.
  if (current == 0) return;
  engine::Vector3 scale = object.transform().localScale();
  // One factor for both axes keeps the aspect: 200 pixels fitted to 100 gives 0.5, which halves
  // the height too.
  const float factor = width / current;
  scale.x *= factor;
  scale.y *= factor;
  object.transform().SetLocalScale(scale);
}

void FitHeight(engine::GameObject& object, float height) {
  const float current = GetHeightPixel(object);
  if (current == 0) return;
  engine::Vector3 scale = object.transform().localScale();
  const float factor = height / current;
  scale.x *= factor;
  scale.y *= factor;
  object.transform().SetLocalScale(scale);
}

void FitWidthAndHeight(engine::GameObject& object, float width, float height) {
  FitWidth(object, width);
  // Measures again after the width fit. For 200 x 100 fitted to 100 x 100, the first step gives
  // 100 x 50 and this one 200 x 100, so the requested width is not kept.
  FitHeight(object, height);
}

engine::Rect GetBoundingBox(const engine::GameObject& object) {
  const auto sprite = core::links::SpriteOf(object);
  if (!sprite) return {};
  const engine::Vector3 p = object.transform().position();
  const float w = GetWidthUnit(object);
  const float h = GetHeightUnit(object);
  const float x = p.x - Ratio(sprite->pivot.x, GetWidthPixel(object)) * w;
  const float y = p.y - Ratio(sprite->pivot.y, GetHeightPixel(object)) * h;
  return {x, y, w, h};
}

engine::Rect GetBoundingBoxOf2DObject(const engine::GameObject& object) {
  Extents extents = StartFrom(GetBoundingBox(object));
  WidenBy2DChildren(object, extents);
  return extents.ToRect();
}

engine::Rect GetBoundingBoxOfUiCanvas(const engine::GameObject& object) {
  Extents extents = StartFrom(core::links::ImageRectOf(object).value_or(engine::Rect{}));
  for (int i = 0, n = object.ChildCount(); i < n; ++i) {
    const engine::GameObject& child = *object.ChildAt(i);
    // A child without an image is skipped with its whole subtree, even if there are images further
    // down; the sprite walk has no such cut.
    if (!core::links::ImageRectOf(child)) continue;
    const engine::Rect childRect = GetBoundingBoxOfUiCanvas(child);
    if (!IsZero(childRect)) extents.Include(childRect);
  }
  const engine::Rect r = extents.ToRect();
  const engine::Vector3 world = object.transform().lossyScale();
  const engine::Vector3 local = object.transform().localScale();
  // World over local scale is the share that comes from the ancestors: 6 over 2 gives 3. A local
  // scale of 0 collapses that axis to 0.
  const float sx = Ratio(world.x, local.x), sy = Ratio(world.y, local.y);
  return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

}  // namespace Extensions
