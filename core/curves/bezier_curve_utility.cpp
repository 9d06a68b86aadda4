/*
 * Weights four control points by cubic polynomials in t, for one segment or for a whole chain of
 * points. ComputeVertices and ComputeTangents run the same walk and differ only in the evaluator
 * they hand it, so for equal input entry i of one result belongs to entry i of the other. Nothing
 * is kept between calls.
 */
#include "core/curves/bezier_curve_utility.h"

namespace UniCurves {

using engine::Vector3;

Vector3 BezierCurveUtility::EvaluateBezier(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                           const Vector3& p3) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 BezierCurveUtility::EvaluateBezierTangent(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                  const Vector3& p3) {
  const float u = 1.0f - t;
  // The derivative regrouped by control point. At t = 0 it is 3(p1 - p0) and at t = 1 it is 3(p3 -
  // p2), so a zero handle gives a zero tangent at its end.
  return -3.0f * u * u * p0 + (3.0f * u * u - 6.0f * u * t) * p1 + (6.0f * u * t - 3.0f * t * t) * p2 +
         3.0f * t * t * p3;
}

namespace {

template <class Evaluate>
std::vector<Vector3> Walk(const std::vector<BezierControlPoint>& points, int k, Evaluate evaluate) {
  std::vector<Vector3> out;
  // k = 1 would divide by zero below, and an empty list would wrap the unsigned size() - 1 in the
  // reserve.
  if (k < 2 || points.size() < 2) return out;
  out.reserve((points.size() - 1) * static_cast<size_t>(k));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const BezierControlPoint& a = points[i];
    const BezierControlPoint& b = points[i + 1];
    for (int j = 0; j < k; ++j) {
      // Dividing by k - 1 lands the last sample exactly on t = 1: k = 3 gives 0, 0.5 and 1.
      const float t = static_cast<float>(j) / static_cast<float>(k - 1);
      out.push_back(evaluate(t, a.position, a.position + a.rightTangent, b.position + b.leftTangent, b.position));
    }
  }
  return out;
}

}  // namespace

std::vector<Vector3> BezierCurveUtility::ComputeVertices(const std::vector<BezierControlPoint>& points,
                                                         int verticesBySegment) {
  return Walk(points, verticesBySegment, EvaluateBezier);
}

std::vector<Vector3> BezierCurveUtility::ComputeTangents(const std::vector<BezierControlPoint>& points,
                                                         int verticesBySegment) {
  return Walk(points, verticesBySegment, EvaluateBezierTangent);
}

}  // namespace UniCurves
