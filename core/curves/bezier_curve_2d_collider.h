#pragma once
// Gives the 2D edge collider on this object the curve's polyline, in the
// collider's local space. Set when created; the scene builder refreshes it
// after editing (UpdateCollider).

#include "core/curves/bezier_curve.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class EdgeCollider2D;
}

namespace UniCurves {

class BezierCurve_2DCollider : public engine::Component {
 public:
  engine::Ref<BezierCurve> bezierCurve;
  engine::Ref<engine::EdgeCollider2D> edgeCollider;

  void GetComponents();
  void UpdateCollider();

  void Awake() override;
};

}  // namespace UniCurves
