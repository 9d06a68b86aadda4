#pragma once
// A cubic Bezier curve edited as scene objects: point objects in order, each
// with up to two tangent handle objects. In play the stored list of points is
// used as it is; the scene builder fills it (FillPointsFromHierarchy).

#include <vector>

#include "core/curves/bezier_curve_utility.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace UniCurves {

// Marks a tangent handle object.
class BezierTangentPoint : public engine::Component {};

class BezierPoint : public engine::Component {
 public:
  struct GizmoParameters {
    engine::Color pointColor = engine::Color::cyan();
  };
  engine::Ref<BezierTangentPoint> leftTangent;
  engine::Ref<BezierTangentPoint> rightTangent;
  GizmoParameters gizmo;

  // The handles' world positions; the point's own position for a missing handle.
  engine::Vector3 LeftHandlePosition() const;
  engine::Vector3 RightHandlePosition() const;
};

class BezierCurve : public engine::Component {
 public:
  struct GizmoParameters {
    bool displayTangents = false;
    float tangentScale = 1;
    engine::Color curveColor = engine::Color::white();
    engine::Color tangentColor = engine::Color::cyan();
  };

  std::vector<engine::Ref<BezierPoint>> points;
  bool autoFill = true;
  bool autoName = false;
  int verticesBySegment = 10;
  GizmoParameters gizmo;

  // The position at a fraction of the curve, each segment taking an equal
  // share of 0..1; 1 and beyond give the last point, an empty curve its own position.
  engine::Vector3 GetPoint(float percent) const;
  // The derivative there, of the last segment from 1 on (not normalised).
  engine::Vector3 GetTangent(float percent) const;

  std::vector<BezierControlPoint> ComputeControlPoints() const;
  std::vector<engine::Vector3> ComputeVertices() const;
  std::vector<engine::Vector3> ComputeTangents() const;
  // The length of the polyline through vertexCount evenly spaced parameters.
  float GetCurveLengthApproximation(int vertexCount) const;
  // Walks from beginPercent by parameter steps until the chords add up to the
  // distance; past the end gives the last point and an endPercent of 1. A step
  // of 0 or less walks nowhere (logged): the start point, endPercent = beginPercent.
  engine::Vector3 GetPointAlongTheCurve(float beginPercent, float distanceAlongTheCurve, float& endPercent,
                                        float stepInPercent, float treshold) const;

  // Scene building: with autoFill, the points become every BezierPoint on
  // this object and its active descendants in hierarchy order; with autoName
  // they are named 1, 2, 3 ...
  void FillPointsFromHierarchy();

 private:
  BezierControlPoint ControlPoint(size_t index) const;
  // Segment index and local parameter for a percent, the segment limited to the curve.
  void Locate(float percent, size_t& segment, float& t) const;
};

}  // namespace UniCurves
