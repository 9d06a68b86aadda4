#pragma once
// What a renderer reads of a canvas each frame: its widgets in draw order,
// already placed on the screen. Everything is in screen pixels with the
// origin at the bottom-left corner.

#include <array>
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class Graphic;

enum class UiDrawKind { Image, RawImage, Text, SdfText, Other };

struct UiDrawItem {
  // The widget; cast by `kind` (Image, RawImage, Text, SdfText) to read its sprite, fill or text.
  const Graphic* graphic = nullptr;
  UiDrawKind kind = UiDrawKind::Other;
  // Corners of the widget's rectangle: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> corners{};
  Rect bounds;            // the corners' enclosing rectangle
  bool axisAligned = true;  // false when a rotation turns the rectangle
  Rect localRect;         // the rectangle in the widget's own units (before scale)
  Vector2 scale{1};       // widget units to pixels along x and y (canvas scale times local scales)
  // Widget colour times its renderer tint, alpha times the inherited group alpha.
  Color color;
  float groupAlpha = 1;   // product of the canvas groups above the widget
  bool visible = true;    // false for a mask's own graphic that is not to be shown
  bool clipped = false;   // when set, draw only inside clipRect (a scroll view's viewport)
  Rect clipRect;
  // Hit-test inputs, resolved by the pass.
  bool raycastTarget = true;
  bool blocksRaycasts = true;  // no canvas group above turns pointer events off
  bool interactable = true;    // no canvas group above turns interaction off
  // Grows whenever the widget's content (sprite, text, fill, ...) changes.
  uint64_t contentVersion = 0;

  friend bool operator==(const UiDrawItem&, const UiDrawItem&) = default;
};

// Whether a screen point falls inside an item's rectangle (and its clip).
bool UiItemContains(const UiDrawItem& item, const Vector2& screenPoint);

}  // namespace engine
