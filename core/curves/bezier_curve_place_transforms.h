#pragma once
// Lays a row of objects along a curve, by even parameters or by distance.
// Placement is a scene-building step (UpdatePlacement); in play the objects
// stay where the scene put them.

#include <vector>

#include "core/curves/bezier_curve.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Transform;
}

namespace UniCurves {

class BezierCurve_PlaceTransforms : public engine::Component {
 public:
  enum class EPlacementMode { Percent = 0, Spacing = 1 };
  struct SpacingInfos {
    float spacing = 1;  // world units between neighbours, measured along the curve
    float step = 0.01f;  // parameter step of the measuring walk
  };

  bool autoFill = true;
  engine::Ref<BezierCurve> bezierCurve;
  EPlacementMode placementMode = EPlacementMode::Percent;
  SpacingInfos spacing;
  std::vector<engine::Ref<engine::Transform>> transforms;
  std::vector<float> percents;

  // Scene building: with autoFill the transforms become this object's
  // children; then they are placed by the current mode.
  void UpdatePlacement();
  void UpdatePlacement_Percent();
  void UpdatePlacement_Spacing();
  // The parameter of transform `index`; 0 (logged) outside the list.
  float GetPercent(int index) const;
};

}  // namespace UniCurves
