/*
 * Evaluates quadratic and cubic Bezier curves over points copied at construction, so the caller's
 * span need not outlive the curve. Both constructors fill their array through one helper, and the
 * point, ease and search methods then read controlVerts afresh on each call. Since that array is
 * public, a changed point takes effect at the next evaluation.
 */
#include "core/curves/fixed_bezier_curves.h"

#include <string>

#include "engine/log/log.h"

using engine::Vector3;

namespace {

template <size_t N>
void CopyControlPoints(std::span<const Vector3> points, std::array<Vector3, N>& out, const char* owner) {
  if (points.size() < N)
    engine::Log::Error(std::string(owner) + ": " + std::to_string(N) + " control points expected, " +
                       std::to_string(points.size()) + " given");
  for (size_t i = 0; i < N; ++i) {
    // A short list is logged but still fills the array: A, B given to a cubic curve become A, B,
    // B, B. Points past N are ignored.
    if (i < points.size())
      out[i] = points[i];
    else
      out[i] = points.empty() ? Vector3(0) : points.back();
  }
}

}  // namespace

QuadraticBezierCurve::QuadraticBezierCurve(std::span<const Vector3> points) {
  CopyControlPoints(points, controlVerts, "QuadraticBezierCurve");
}

Vector3 QuadraticBezierCurve::CalculateQuadraticBezierPoint(float t, const Vector3& p0, const Vector3& p1,
                                                            const Vector3& p2) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vector3 QuadraticBezierCurve::GetPoint(float t) const {
  return CalculateQuadraticBezierPoint(t, controlVerts[0], controlVerts[1], controlVerts[2]);
}

Vector3 QuadraticBezierCurve::GetPointEase(float t, bool useEaseOut) const {
  // Both curves keep 0 and 1 in place. At t = 0.5 ease-out gives 0.875, so the point runs ahead,
  // and the square gives 0.25, so it lags.
  const float eased = useEaseOut ? (t - 1) * (t - 1) * (t - 1) + 1 : t * t;
  return GetPoint(eased);
}

float QuadraticBezierCurve::easeOut(float start, float end, float value) {
  // Shifting value to -1..0 makes the cube end flat at the target: from 10 to 20, a value of 0.5
  // gives 18.75.
  value -= 1;
  return (end - start) * (value * value * value + 1) + start;
}

float QuadraticBezierCurve::easeInCubic(float start, float end, float value) {
  return (end - start) * value * value + start;
}

CubicBezierCurve::CubicBezierCurve(std::span<const Vector3> points) {
  CopyControlPoints(points, controlVerts, "CubicBezierCurve");
}

Vector3 CubicBezierCurve::GetPoint(float t) const {
  const float u = 1.0f - t;
  return u * u * u * controlVerts[0] + 3.0f * t * u * u * controlVerts[1] + 3.0f * t * t * u * controlVerts[2] +
         t * t * t * controlVerts[3];
}

Vector3 CubicBezierCurve::GetTangent(float t) const {
  // Repeated interpolation between neighbouring points. The last two points, d and e, span the
  // tangent line, and their difference at t = 0 is controlVerts[1] - controlVerts[0].
  const Vector3 a = glm::mix(controlVerts[0], controlVerts[1], t);
  const Vector3 b = glm::mix(controlVerts[1], controlVerts[2], t);
  const Vector3 c = glm::mix(controlVerts[2], controlVerts[3], t);
  const Vector3 d = glm::mix(a, b, t);
  const Vector3 e = glm::mix(b, c, t);
  return e - d;
}

float CubicBezierCurve::GetClosestParam(const Vector3& pos, float paramThreshold) const {
  return GetClosestParamRec(pos, 0, 1, paramThreshold);
}

float CubicBezierCurve::GetClosestParamRec(const Vector3& pos, float beginT, float endT, float thresholdT) const {
  // Bisection as a loop: float intervals stop narrowing after a few dozen halvings,
  // so the cap ends any threshold the floats cannot reach (0 or less among them).
  constexpr int kMaxHalvings = 64;
  for (int i = 0; i < kMaxHalvings; ++i) {
    const float mid = (beginT + endT) / 2;
    // With the default threshold and the range 0 to 1 this returns after 20 halvings, when the
    // interval is about 0.00000095 wide.
    if (endT - beginT < thresholdT) return mid;
    // Each half is judged by its own middle: for 0 to 1 the samples lie at 0.25 and 0.75, and if
    // the first is nearer the next pair lies at 0.125 and 0.375. Squared distances suffice for the
    // comparison, and a tie keeps the later half.
    const Vector3 first = GetPoint((beginT + mid) / 2) - pos;
    const Vector3 second = GetPoint((mid + endT) / 2) - pos;
    if (glm::dot(first, first) < glm::dot(second, second))
      endT = mid;
    else
      beginT = mid;
  }
  return (beginT + endT) / 2;
}
