/*
 * Turns box, circle, polygon and edge settings into the pieces that fixtures are made from.
 * Setters store their value and call ShapeChanged; BuildShapes then maps local points through the
 * frame and hands the results to the sink. Because mapping comes first, the convexity and
 * shortest-segment tests judge the transformed shape, not the authored numbers.
 */
#include "engine/physics2d/collider2d_shapes.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/physics2d/polygon_pieces2d.h"
#include "engine/physics2d/shape_frame2d.h"

namespace engine {

// --- box ----------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
  const Vector2 h = size_ * 0.5f;
  // Corners go round in order from the lower left: size (2, 1) gives (-1, -0.5), (1, -0.5), (1,
  // 0.5), (-1, 0.5) before the frame is applied.
  const Vector2 corners[4] = {frame.Apply({-h.x, -h.y}), frame.Apply({h.x, -h.y}), frame.Apply({h.x, h.y}),
                              frame.Apply({-h.x, h.y})};
  sink.AddConvex(corners);
}

// --- circle -------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
  // A negative radius counts by its magnitude, so -0.5 builds the same circle as 0.5.
  sink.AddCircle(frame.Apply({0, 0}), std::fabs(radius_) * frame.RadiusScale());
}

// --- polygon ------------------------------------------------------------------

PolygonCollider2D::PolygonCollider2D() : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

void PolygonCollider2D::SetPathCount(int count) {
  // One path must remain, because points() returns paths_.front().
  if (count < 1) count = 1;
  paths_.resize(static_cast<size_t>(count));
  ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> kEmpty;
  if (index < 0 || index >= pathCount()) return kEmpty;
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D.SetPath: negative path index " + std::to_string(index));
    return;
  }
  // Writing past the end grows the list: with one path, index 3 makes four, and paths 1 and 2 stay
  // empty, which BuildShapes skips.
  if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (const auto& p : paths_) n += static_cast<int>(p.size());
  return n;
}

void PolygonCollider2D::BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
  std::vector<Vector2> outline, triangles;
  for (const auto& path : paths_) {
    if (path.empty()) continue;
    outline.clear();
    for (Vector2 p : path) outline.push_back(frame.Apply(p));
    // Box2D polygons hold eight vertices by default, so even a convex outline of nine points goes
    // to the triangulation below.
    if (outline.size() <= 8 && IsConvex(outline)) {
      sink.AddConvex(outline);
      continue;
    }
    if (!Triangulate(outline, triangles))
      Log::Warning(ToString() + ": a polygon outline crosses itself; only part of it collides");
    // Each run of three points is one triangle, so six points give two pieces; an empty list adds
    // nothing.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) sink.AddConvex(std::span<const Vector2>(&triangles[i], 3));
  }
}

// --- edge ---------------------------------------------------------------------

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() < 2) Log::Warning(ToString() + ": an edge collider needs at least two points");
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
  if (points_.size() < 2) return;
  // Points sampled from curves often repeat; a segment too short to solve is merged into the next.
  Vector2 from = frame.Apply(points_[0]);
  for (size_t i = 1; i < points_.size(); ++i) {
    const Vector2 to = frame.Apply(points_[i]);
    // On a skip, from stays put, so short steps add up until one is long enough. The last point is
    // exempt, having no next segment to merge into.
    if (glm::dot(to - from, to - from) <= kShortestEdge * kShortestEdge && i + 1 < points_.size()) continue;
    sink.AddEdge(from, to);
    from = to;
  }
}

}  // namespace engine
