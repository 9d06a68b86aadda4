#pragma once
// The four 2D collider shapes.

#include <vector>

#include "engine/physics2d/collider2d_base.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  // Full width and height in the object's local units.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

 private:
  float radius_ = 0.5f;
};

// One or more closed outlines; each is split into convex pieces.
class PolygonCollider2D final : public Collider2D {
 public:
  PolygonCollider2D();

  // The first outline.
  const std::vector<Vector2>& points() const { return paths_.front(); }
  void SetPoints(std::vector<Vector2> points);
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count);
  // An empty outline for an index out of range.
  const std::vector<Vector2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);
  int GetTotalPointCount() const;

 protected:
  void BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

// An open chain of segments, solid from both sides.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  // Fewer than two points leave the collider without a shape (logged).
  void SetPoints(std::vector<Vector2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

 protected:
  void BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
