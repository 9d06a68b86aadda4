#pragma once
// Splitting a simple polygon into pieces a convex-shape solver accepts.

#include <vector>

#include "engine/math/math.h"

namespace engine {

// Twice the signed area; positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vector2>& points);
bool IsConvex(const std::vector<Vector2>& points);
// Ear clipping. Returns the triangles (three points each, counter-clockwise);
// false when the outline is not simple and some of it had to be left out.
bool Triangulate(std::vector<Vector2> outline, std::vector<Vector2>& triangles);

}  // namespace engine
