#pragma once
// A component holding splines in its object's local space and evaluating
// them in world space (positions, tangents, lengths and travel all follow the
// object's position, rotation and scale).

#include <vector>

#include "engine/anim/spline.h"
#include "engine/object/component.h"

namespace engine {

class SplineContainer : public Component {
 public:
  SplineContainer() = default;
  explicit SplineContainer(Spline spline) { splines_.push_back(std::move(spline)); }

  // The first spline, created when there is none.
  Spline& spline();
  const Spline& spline() const;
  std::vector<Spline>& Splines() { return splines_; }
  const std::vector<Spline>& Splines() const { return splines_; }
  Spline& AddSpline(Spline spline = {});

  Vector3 EvaluatePosition(float t) const { return EvaluatePosition(0, t); }
  Vector3 EvaluatePosition(int splineIndex, float t) const;
  Vector3 EvaluateTangent(float t) const { return EvaluateTangent(0, t); }
  Vector3 EvaluateTangent(int splineIndex, float t) const;
  // Position, tangent and up (the object's up: knots carry no roll) at t; false without such a spline.
  bool Evaluate(int splineIndex, float t, Vector3& position, Vector3& tangent, Vector3& up) const;
  bool Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    return Evaluate(0, t, position, tangent, up);
  }
  // World-space length.
  float CalculateLength(int splineIndex = 0) const;
  // The normalised position `distance` world units on from `fromT`.
  float Travel(float fromT, float distance, int splineIndex = 0) const;
  float DistanceToNormalized(float distance, int splineIndex = 0) const;
  float NormalizedToDistance(float t, int splineIndex = 0) const;

 private:
  // The spline carried into world space: Bezier curves keep their shape under
  // an affine map, so moving the control points moves the curve exactly.
  const Spline* WorldSpline(int splineIndex) const;

  std::vector<Spline> splines_;
  struct Cache {
    Spline world;
    unsigned version = 0;
    Matrix4x4 matrix{0};
  };
  mutable std::vector<Cache> cache_;
};

}  // namespace engine
