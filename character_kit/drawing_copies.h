/*
 * Bundles plain values without any methods: the show flags start as false and the sizes and
 * offsets at zero, so a fresh instance describes detectors that are not shown and have no extent
 * until its fields are filled in.
 */
#pragma once
// The drawing copies (suffix 3) of the climbing detector settings, recomputed
// for each climbing entry as its detector lines are drawn.

#include "engine/math/math.h"

namespace character_kit {

struct ClimbingDrawingCopies {
  bool showClimbingDetectors3 = false;
  engine::Vector3 climbingSurfaceDetectorsUpAmount3{0};
  float climbingSurfaceDetectorsHeight3 = 0;
  float climbingSurfaceDetectorsLength3 = 0;
  bool showEdgeOfObjectDetctors3 = false;
  engine::Vector3 bottomNoSurfaceDetectorHeight3{0};
  engine::Vector3 topNoSurfaceDetectorHeight3{0};
  engine::Vector3 topAndBottomNoSurfaceDetectorsWidth3{0};
  // This height, like the surface detectors' height and length above, is a plain float while the
  // neighbouring offsets are vectors; it needs a direction before it can be added to a point.
  float sideNoSurfaceDetectorsHeight3 = 0;
  engine::Vector3 sideNoSurfaceDetectorsWidth3{0};
  bool showPullUpDetector3 = false;
  engine::Vector3 pullUpLocationForward3{0};
  bool showWalkingOffLedgeRays3 = false;
  engine::Vector3 spaceInFrontNeededToGrabBackOn3{0};
  engine::Vector3 firstSideLedgeDetectorsHeight3{0}, secondSideLedgeDetectorsHeight3{0},
      thirdSideLedgeDetectorsHeight3{0};
  engine::Vector3 sideLedgeDetectorsWidth3{0}, sideLedgeDetectorsLength3{0};
  engine::Vector3 spaceBelowNeededToGrabBackOnHeight3{0}, spaceBelowNeededToGrabBackOnForward3{0};
  engine::Vector3 grabBackOnLocationHeight3{0}, grabBackOnLocationWidth3{0}, grabBackOnLocationForward3{0};
};

}  // namespace character_kit
