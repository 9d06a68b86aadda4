/*
 * Copies the curve's world-space vertices into the edge collider. Awake must find both components
 * before it fills the collider, and without either of them UpdateCollider leaves everything as it
 * is.
 */
#include "core/curves/bezier_curve_2d_collider.h"

#include <vector>

#include "engine/object/transform.h"
#include "engine/physics2d/collider2d_shapes.h"

namespace UniCurves {

void BezierCurve_2DCollider::Awake() {
  GetComponents();
  UpdateCollider();
}

void BezierCurve_2DCollider::GetComponents() {
  bezierCurve = GetComponent<BezierCurve>();
  edgeCollider = GetComponent<engine::EdgeCollider2D>();
}

void BezierCurve_2DCollider::UpdateCollider() {
  if (!bezierCurve || !edgeCollider) return;
  const engine::Transform& frame = edgeCollider->transform();
  std::vector<engine::Vector2> points;
  for (const engine::Vector3& v : bezierCurve->ComputeVertices()) {
    // Converted before z is dropped, so the edge follows the curve even when the collider's object
    // is moved or rotated.
    const engine::Vector3 local = frame.InverseTransformPoint(v);
    points.emplace_back(local.x, local.y);
  }
  edgeCollider->SetPoints(std::move(points));
}

}  // namespace UniCurves
