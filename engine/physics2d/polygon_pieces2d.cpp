/*
 * Tests polygon outlines and cuts them into triangles. Winding, turn direction and
 * point-in-triangle checks all come down to the sign of one 2D cross product, where positive means
 * a left turn. Triangulate first makes the outline counter-clockwise, because its ear tests only
 * hold for that winding.
 */
#include "engine/physics2d/polygon_pieces2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The unit square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2.
float SignedArea2(const std::vector<Vector2>& p) {
  float area = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
  return area;
}

bool IsConvex(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    // Straight vertices say nothing about the winding, so they are skipped; an outline with no
    // turns at all leaves sign at 0 and is not convex.
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

static bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Points on the boundary count as inside, so a touching vertex blocks the ear.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

bool Triangulate(std::vector<Vector2> outline, std::vector<Vector2>& triangles) {
  triangles.clear();
  if (outline.size() < 3) return false;
  if (SignedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
  std::vector<size_t> idx(outline.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  bool simple = true;
  while (idx.size() > 3) {
    const size_t n = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const Vector2 a = outline[idx[(i + n - 1) % n]], b = outline[idx[i]], c = outline[idx[(i + 1) % n]];
      const float turn = Cross(b - a, c - b);
      if (turn == 0) {
        // A straight-through vertex adds nothing; drop it.
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        const Vector2 p = outline[idx[k]];
        // InTriangle counts corners as inside, so another vertex at the same position as a corner
        // would block the ear.
        if (p == a || p == b || p == c) continue;
        blocked = InTriangle(p, a, b, c);
      }
      if (blocked) continue;
      triangles.insert(triangles.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // Self-intersecting outline: no ear left. Keep what was found.
      simple = false;
      break;
    }
  }
  if (simple && idx.size() == 3) {
    const Vector2 a = outline[idx[0]], b = outline[idx[1]], c = outline[idx[2]];
    // A last triangle without area is left out, yet the outline still counts as simple.
    if (Cross(b - a, c - b) > 0) triangles.insert(triangles.end(), {a, b, c});
  }
  return simple;
}

}  // namespace engine
