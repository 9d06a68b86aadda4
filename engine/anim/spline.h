#pragma once
// A spline of knots joined by cubic Bezier curves, evaluated by a normalised
// position t in 0..1 that runs evenly along its length (an arc-length table
// converts between t and distance), so equal steps of t are equal distances.

#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class TangentMode {
  AutoSmooth,  // Catmull-Rom: each knot's tangent follows its neighbours
  Linear,      // straight segments
  Bezier,      // the knot's own tangents
};

struct BezierKnot {
  Vector3 position{0};
  // Control handles relative to the position (spline space); used in Bezier mode.
  Vector3 tangentIn{0};
  Vector3 tangentOut{0};
  TangentMode mode = TangentMode::AutoSmooth;
};

class Spline {
 public:
  Spline();
  explicit Spline(const std::vector<Vector3>& points, bool closed = false, TangentMode mode = TangentMode::AutoSmooth);

  void Add(const Vector3& position, TangentMode mode = TangentMode::AutoSmooth);
  void Add(const BezierKnot& knot);
  void SetKnot(int index, const BezierKnot& knot);
  void RemoveAt(int index);
  void Clear();
  int Count() const { return static_cast<int>(knots_.size()); }
  const BezierKnot& operator[](int index) const { return knots_[static_cast<size_t>(index)]; }
  const std::vector<BezierKnot>& knots() const { return knots_; }
  bool closed() const { return closed_; }
  void SetClosed(bool closed);
  void SetTangentMode(TangentMode mode);

  // Fewer than two knots: the only knot (or the origin), tangent zero.
  Vector3 EvaluatePosition(float t) const;
  // Derivative of the curve at t, per unit of its curve's own parameter (not normalised).
  Vector3 EvaluateTangent(float t) const;
  float GetLength() const;
  int CurveCount() const;
  float GetCurveLength(int curveIndex) const;

  // Distance along the spline from its start <-> normalised position.
  float NormalizedToDistance(float t) const;
  float DistanceToNormalized(float distance) const;
  // The normalised position `distance` further along from `fromT` (negative goes back);
  // clamped to 0..1 on an open spline (a step that ends within a ten-thousandth
  // of the length of the end it walks to reaches it exactly), wrapped on a closed one.
  float Travel(float fromT, float distance) const;

  // The four Bezier control points of curve `i` (knot i to the next).
  void CurveControlPoints(int curveIndex, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const;
  // Changes with every edit (never 0, never shared by two different splines),
  // so a holder can tell when to rebuild what it derived.
  unsigned version() const { return version_; }

  // Samples per curve in the arc-length table.
  static constexpr int kSamplesPerCurve = 64;

 private:
  void Touch();
  void BuildTable() const;
  // Curve index and its own parameter u for a normalised t.
  void Locate(float t, int& curve, float& u) const;

  std::vector<BezierKnot> knots_;
  bool closed_ = false;
  unsigned version_ = 0;
  mutable bool tableDirty_ = true;
  mutable std::vector<float> cumulative_;  // distance at each sample, CurveCount() * kSamples + 1 entries
};

}  // namespace engine
