/*
 * Evaluates a chain of cubic segments in world space, reading the point and handle objects afresh
 * on each call, so moved points count at once. Locate turns a percent into a segment and a local
 * t, ControlPoint gathers the two ends, and BezierCurveUtility does the evaluation. The length and
 * walking methods build on GetPoint, while the vertex and tangent lists pass all control points to
 * the utility.
 */
#include "core/curves/bezier_curve.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace UniCurves {

using engine::Vector3;

Vector3 BezierPoint::LeftHandlePosition() const {
  return leftTangent ? leftTangent->transform().position() : transform().position();
}

Vector3 BezierPoint::RightHandlePosition() const {
  return rightTangent ? rightTangent->transform().position() : transform().position();
}

// Handles are returned as offsets from the point, and GetPoint and GetTangent add the position
// back. A missing handle keeps the default offset, and a null point gives a default control point.
BezierControlPoint BezierCurve::ControlPoint(size_t index) const {
  BezierControlPoint c;
  const BezierPoint* p = points[index].get();
  if (!p) return c;
  c.position = p->transform().position();
  if (p->leftTangent) c.leftTangent = p->leftTangent->transform().position() - c.position;
  if (p->rightTangent) c.rightTangent = p->rightTangent->transform().position() - c.position;
  return c;
}

void BezierCurve::Locate(float percent, size_t& segment, float& t) const {
  const float span = static_cast<float>(points.size() - 1);
  // The negated test that follows is also true for NaN, which keeps the cast to size_t defined.
  float index = std::floor(span * percent);
  // Below 0 the first segment extrapolates; at the end the last one.
  if (!(index >= 0)) index = 0;
  // Keeps segment + 1 a valid point index: with 4 points, percent 1 gives index 3, which is cut to
  // 2, and t becomes 1.
  if (index > span - 1) index = span - 1;
  segment = static_cast<size_t>(index);
  t = (percent - index / span) * span;
}

Vector3 BezierCurve::GetPoint(float percent) const {
  const size_t n = points.size();
  if (n == 0) return transform().position();
  // Also keeps a single point away from Locate, where the span would be 0.
  if (percent >= 1 || n == 1) return ControlPoint(n - 1).position;
  size_t i = 0;
  float t = 0;
  Locate(percent, i, t);
  const BezierControlPoint a = ControlPoint(i), b = ControlPoint(i + 1);
  return BezierCurveUtility::EvaluateBezier(t, a.position, a.position + a.rightTangent, b.position + b.leftTangent,
                                            b.position);
}

Vector3 BezierCurve::GetTangent(float percent) const {
  const size_t n = points.size();
  if (n == 0) return transform().position();
  if (n == 1) return Vector3(0);
  size_t i = 0;
  float t = 0;
  // There is no early return for 1 and above as in GetPoint, because the end still needs a segment
  // to take the derivative from.
  Locate(percent, i, t);
  const BezierControlPoint a = ControlPoint(i), b = ControlPoint(i + 1);
  return BezierCurveUtility::EvaluateBezierTangent(t, a.position, a.position + a.rightTangent,
                                                   b.position + b.leftTangent, b.position);
}

std::vector<BezierControlPoint> BezierCurve::ComputeControlPoints() const {
  std::vector<BezierControlPoint> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.push_back(ControlPoint(i));
  return out;
}

std::vector<Vector3> BezierCurve::ComputeVertices() const {
  return BezierCurveUtility::ComputeVertices(ComputeControlPoints(), verticesBySegment);
}

std::vector<Vector3> BezierCurve::ComputeTangents() const {
  return BezierCurveUtility::ComputeTangents(ComputeControlPoints(), verticesBySegment);
}

float BezierCurve::GetCurveLengthApproximation(int vertexCount) const {
  // Fewer than two vertices make no chord, and one would divide by zero below. Three vertices
  // sample 0, 0.5 and 1.
  if (vertexCount < 2) return 0;
  float length = 0;
  Vector3 previous = GetPoint(0);
  for (int i = 1; i < vertexCount; ++i) {
    const Vector3 p = GetPoint(static_cast<float>(i) / static_cast<float>(vertexCount - 1));
    length += engine::Distance(previous, p);
    previous = p;
  }
  return length;
}

// beginPercent is a copy, so a caller may pass the same variable for it and endPercent to continue
// from the last stop. A distance of 0 or less returns the start point.
Vector3 BezierCurve::GetPointAlongTheCurve(float beginPercent, float distanceAlongTheCurve, float& endPercent,
                                           float stepInPercent, float /*treshold*/) const {
  Vector3 p = GetPoint(beginPercent);
  float percent = beginPercent;
  if (distanceAlongTheCurve > 0) {
    // Written as a negation so that a NaN step is refused too.
    if (!(stepInPercent > 0)) {
      engine::Log::Error("BezierCurve: a step along the curve must be above 0, not " + std::to_string(stepInPercent));
      endPercent = beginPercent;
      return p;
    }
    float walked = 0;
    do {
      const float next = percent + stepInPercent;
      if (next == percent) {
        // A step too small to move the parameter would never arrive.
        engine::Log::Error("BezierCurve: a step of " + std::to_string(stepInPercent) + " does not move along the curve");
        break;
      }
      percent = next;
      if (percent >= 1) {
        endPercent = 1;
        return GetPoint(1);
      }
      const Vector3 q = GetPoint(percent);
      // The walk ends on a whole step without going back, so it can overshoot by part of a chord:
      // for a distance of 1 and chords of 0.4 it stops at 1.2.
      walked += engine::Distance(q, p);
      p = q;
    } while (walked < distanceAlongTheCurve);
  }
  endPercent = percent;
  return p;
}

void BezierCurve::FillPointsFromHierarchy() {
  // This return skips the naming as well, so autoName works only together with autoFill.
  if (!autoFill) return;
  points.clear();
  for (BezierPoint* p : gameObject().GetComponentsInChildren<BezierPoint>(false)) points.emplace_back(p);
  if (!autoName) return;
  for (size_t i = 0; i < points.size(); ++i) points[i]->gameObject().SetName(std::to_string(i + 1));
}

}  // namespace UniCurves
