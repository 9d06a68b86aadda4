#pragma once
// Bezier curves over a fixed control polygon, with ease curves and a
// closest-parameter search.

#include <array>
#include <span>

#include "engine/math/math.h"

class QuadraticBezierCurve {
 public:
  // Copies the first three points; missing ones (logged) repeat the last given, or zero.
  explicit QuadraticBezierCurve(std::span<const engine::Vector3> points);

  std::array<engine::Vector3, 3> controlVerts{};

  engine::Vector3 GetPoint(float t) const;
  // At (t - 1)^3 + 1 when useEaseOut, else at t^2.
  engine::Vector3 GetPointEase(float t, bool useEaseOut) const;

  static engine::Vector3 CalculateQuadraticBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                       const engine::Vector3& p2);
  static float easeOut(float start, float end, float value);
  // (end - start) x value^2 + start: the square, as the curves were tuned with it.
  static float easeInCubic(float start, float end, float value);
};

class CubicBezierCurve {
 public:
  // Copies the first four points; missing ones (logged) repeat the last given, or zero.
  explicit CubicBezierCurve(std::span<const engine::Vector3> points);

  std::array<engine::Vector3, 4> controlVerts{};

  engine::Vector3 GetPoint(float t) const;
  // One third of the derivative (not normalised).
  engine::Vector3 GetTangent(float t) const;
  // The parameter nearest to pos by bisection until the interval is narrower than paramThreshold.
  float GetClosestParam(const engine::Vector3& pos, float paramThreshold = 0.000001f) const;
  // A threshold of 0 or less stops once the interval no longer narrows.
  float GetClosestParamRec(const engine::Vector3& pos, float beginT, float endT, float thresholdT) const;
};
