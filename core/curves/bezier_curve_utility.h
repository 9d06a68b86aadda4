#pragma once
// Cubic Bezier evaluation and polylines over control points.

#include <vector>

#include "engine/math/math.h"

namespace UniCurves {

// One point of a curve: its world position and its two handles relative to it
// (zero for a missing handle).
struct BezierControlPoint {
  engine::Vector3 position{0};
  engine::Vector3 leftTangent{0};
  engine::Vector3 rightTangent{0};
};

class BezierCurveUtility {
 public:
  // u^3 p0 + 3u^2 t p1 + 3u t^2 p2 + t^3 p3, u = 1 - t.
  static engine::Vector3 EvaluateBezier(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                        const engine::Vector3& p2, const engine::Vector3& p3);
  // The derivative (not normalised).
  static engine::Vector3 EvaluateBezierTangent(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                               const engine::Vector3& p2, const engine::Vector3& p3);

  // verticesBySegment vertices per pair of neighbouring points, both ends
  // included, so every joint is listed twice: (points - 1) x k vertices.
  // Fewer than 2 vertices per segment give no vertices.
  static std::vector<engine::Vector3> ComputeVertices(const std::vector<BezierControlPoint>& points,
                                                      int verticesBySegment);
  // The same walk with the tangents.
  static std::vector<engine::Vector3> ComputeTangents(const std::vector<BezierControlPoint>& points,
                                                      int verticesBySegment);
};

}  // namespace UniCurves
