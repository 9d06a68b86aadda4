#pragma once
// How a collider's own points land in its body's frame, and where its shapes go.
// Internal to the 2D physics module.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/math.h"

namespace engine {

// Edges shorter than this are below the solver's resolution (its linear slop).
inline constexpr float kShortestEdge = 0.0051f;

// Collider point p (before offset and scale) maps to position + R(angle) * ((p + offset) * scale).
struct ShapeFrame2D {
  Vector2 position{0};
  float cosAngle = 1, sinAngle = 0;
  Vector2 scale{1};
  Vector2 offset{0};

  Vector2 Apply(Vector2 p) const {
    const Vector2 q = (p + offset) * scale;
    return position + Vector2(cosAngle * q.x - sinAngle * q.y, sinAngle * q.x + cosAngle * q.y);
  }
  // Circles stay round: they take the larger of the two scale factors.
  float RadiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
};

// Receives the convex pieces a collider is made of, in body space. Degenerate
// pieces are dropped by the receiver, which counts them.
class ShapeSink2D {
 public:
  virtual void AddCircle(Vector2 center, float radius) = 0;
  virtual void AddConvex(std::span<const Vector2> points) = 0;
  virtual void AddEdge(Vector2 a, Vector2 b) = 0;

 protected:
  ~ShapeSink2D() = default;
};

}  // namespace engine
