#pragma once
// Sizing and bounding boxes of sprite objects. Every operation gives 0 or the
// zero rectangle, or does nothing, for an object without a sprite renderer.

#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace Extensions {

// Sprite bounds x pixels per unit x world scale.
float GetWidthPixel(const engine::GameObject& object);
float GetHeightPixel(const engine::GameObject& object);
// Sprite bounds x world scale.
float GetWidthUnit(const engine::GameObject& object);
float GetHeightUnit(const engine::GameObject& object);

// Local scale x and y both multiplied by width / GetWidthPixel (z kept).
void FitWidth(engine::GameObject& object, float width);
// Local scale x and y both multiplied by height / GetHeightPixel.
void FitHeight(engine::GameObject& object, float height);
// FitWidth then FitHeight: the height decides the final scale.
void FitWidthAndHeight(engine::GameObject& object, float width, float height);

// The sprite's rectangle in world units, placed by its pivot.
engine::Rect GetBoundingBox(const engine::GameObject& object);
// The union of the sprite rectangles of the object and all its descendants.
// A tree without sprites gives the inverted rectangle from (1000000, 1000000)
// with size (-2000000, -2000000).
engine::Rect GetBoundingBoxOf2DObject(const engine::GameObject& object);
// The same walk over interface images, in the object's local space, scaled
// per axis by world scale / local scale.
engine::Rect GetBoundingBoxOfUiCanvas(const engine::GameObject& object);

}  // namespace Extensions
