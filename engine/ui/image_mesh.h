#pragma once
// The geometry an image draws, as plain triangles, so every renderer (and
// the tests) share one model of slicing, filling and aspect keeping.

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw.h"

namespace engine {

struct UiVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;        // texture coordinates of the sprite's texture (0..1 over the unit square without a sprite)
};

// The filled part of the unit square, as triangles (three points each) in
// 0..1 coordinates of the image's rectangle. Radial fills sweep from the
// origin's start edge, clockwise or not; Radial90 turns about a corner,
// Radial180 about the middle of an edge, Radial360 about the centre.
std::vector<Vector2> FillTriangles(Image::FillMethod method, float amount, int origin, bool clockwise);

// The part of the rectangle a simple or filled image covers, in 0..1
// coordinates: all of it, or with preserveAspect the largest box of the
// sprite's aspect, placed by the rectangle's pivot.
Rect ImageDrawArea(const Image& image, const Rect& localRect);

// A point of nine-slice geometry: where in the rectangle and where in the sprite, both 0..1.
struct SlicePoint {
  Vector2 position;
  Vector2 uv;
};
// Triangles of a nine-sliced picture: corners keep their size (borderUnits,
// in widget units, shrunk together when the rectangle is too small), edges
// stretch one way, the middle both ways (left out without fillCenter).
// borderPixels are the same insets in the sprite's pixels.
std::vector<SlicePoint> SliceTriangles(const Vector2& rectSize, const Vector4& borderUnits, const Vector2& spritePixels,
                                       const Vector4& borderPixels, bool fillCenter);

// Triangles (three vertices each) that draw `image` as its draw item places it.
// Sliced and tiled images are sliced by their sprite's border where it has one;
// a tiled image without one repeats its sprite at the sprite's own size (up to
// kMaxTiles tiles; beyond that it is stretched).
std::vector<UiVertex> BuildImageMesh(const Image& image, const UiDrawItem& item);
// The same into `out` (emptied first), so a caller can keep its memory.
void BuildImageMesh(const Image& image, const UiDrawItem& item, std::vector<UiVertex>& out);
inline constexpr int kMaxTiles = 4096;

// Area of a triangle list (three points each), for checks and coverage.
float TriangleArea(const std::vector<Vector2>& triangles);

}  // namespace engine
