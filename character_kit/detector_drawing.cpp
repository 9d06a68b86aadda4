// The detector lines for tuning a scene: each family is drawn while its show
// flag is on, as the casts of its rules place them.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"

namespace character_kit {

using engine::Color;
using engine::Vector3;

namespace {
// Even steps of 0.1875, scaled by the height setting where they are used. The fan below has the
// same rows plus one at zero.
constexpr float kSurfaceHeights[] = {0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
constexpr float kFanHeights[] = {0, 0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
}  // namespace

// Starts from pos, which RefreshActiveCopies places just above the collider's bottom, rather than
// from the body's own position.
void RunS2PlayerController::DrawGroundDetectors() {
  for (const auto& [a, b] :
       GroundDetectorSegments(pos, maxGroundedHeight2, maxGroundedDistanceDown, Forward(), Right(), maxGroundedRadius2))
    DrawLine(a, b, Color::yellow());
}

// Relies on the working copies, so Update calls it after RefreshActiveCopies.
void RunS2PlayerController::DrawWallJumpDetectors() {
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right();
  const float H = spaceOnWallNeededToWallJumpHeight2 + 1, L = spaceOnWallNeededToWallJumpLength2 + 1;
  const float W = (spaceOnWallNeededToWallJumpWidth2 + 1) / 3;
  auto S = [&](float k) { return P + spaceOnWallNeededToWallJumpUpAmount2 + U * (k * H); };
  for (float k : kFanHeights) DrawLine(S(k), S(k) + F * L, Color::yellow());
  // Both slanted fans share their starting points with the straight one; only the far ends move,
  // by W to the left here and to the right below.
  for (float k : kFanHeights) DrawLine(S(k), S(k) + F * L - R * W, Color::yellow());
  for (float k : kFanHeights) DrawLine(S(k), S(k) + F * L + R * W, Color::yellow());
  DrawLine(P, P - U * 0.3f - spaceBelowNeededToWallJump2, Color::cyan());
}

// Works through each climbing entry in turn and reuses the same members, so after the loop they
// hold the values of the last entry. Update calls it before its early return for water, so these
// lines are drawn there too.
void RunS2PlayerController::DrawClimbingDetectors() {
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right();
  for (const Climbing& c : climbing) {
    const auto& w = c.walkingOffOfClimbableSurface;
    showClimbingDetectors3 = c.showClimbingDetectors;
    // The added and subtracted constants belong to the ray layout below. A changed constant here
    // moves the drawn lines without any setting being touched.
    climbingSurfaceDetectorsUpAmount3 = U * (c.climbingSurfaceDetectorsUpAmount + 0.2f);
    climbingSurfaceDetectorsHeight3 = c.climbingSurfaceDetectorsHeight - 0.18f;
    climbingSurfaceDetectorsLength3 = c.climbingSurfaceDetectorsLength - 0.5f;
    showEdgeOfObjectDetctors3 = c.showEdgeOfObjectDetctors;
    bottomNoSurfaceDetectorHeight3 = U * (c.bottomNoSurfaceDetectorHeight + 0.15f);
    topNoSurfaceDetectorHeight3 = U * (c.topNoSurfaceDetectorHeight + 0.15f);
    topAndBottomNoSurfaceDetectorsWidth3 = R * c.topAndBottomNoSurfaceDetectorsWidth;
    sideNoSurfaceDetectorsHeight3 = c.sideNoSurfaceDetectorsHeight - 0.15f;
    sideNoSurfaceDetectorsWidth3 = R * (c.sideNoSurfaceDetectorsWidth - 0.25f);
    showPullUpDetector3 = c.showPullUpDetector;
    pullUpLocationForward3 = F * c.pullUpLocationForward;
    showWalkingOffLedgeRays3 = w.showWalkingOffLedgeRays;
    spaceInFrontNeededToGrabBackOn3 = F * (w.spaceInFrontNeededToGrabBackOn + 0.03f);
    firstSideLedgeDetectorsHeight3 = U * w.firstSideLedgeDetectorsHeight;
    secondSideLedgeDetectorsHeight3 = U * w.secondSideLedgeDetectorsHeight;
    thirdSideLedgeDetectorsHeight3 = U * w.thirdSideLedgeDetectorsHeight;
    sideLedgeDetectorsWidth3 = R * w.sideLedgeDetectorsWidth;
    sideLedgeDetectorsLength3 = F * w.sideLedgeDetectorsLength;
    spaceBelowNeededToGrabBackOnHeight3 = U * (w.spaceBelowNeededToGrabBackOnHeight + 0.07f);
    spaceBelowNeededToGrabBackOnForward3 = F * (w.spaceBelowNeededToGrabBackOnForward + 0.06f);
    grabBackOnLocationHeight3 = U * w.grabBackOnLocationHeight;
    grabBackOnLocationWidth3 = R * w.grabBackOnLocationWidth;
    grabBackOnLocationForward3 = F * w.grabBackOnLocationForward;

    // With a length setting of 1 the copy is 0.5 and the reach 1.5. The surface rows and the edge
    // detectors share it.
    const float reach = climbingSurfaceDetectorsLength3 + 1;
    if (showClimbingDetectors3) {
      for (float k : kSurfaceHeights) {
        // The row heights stretch with the setting: at 1 the factor is 1.82, which puts the top
        // row about 2.05 above the raised start.
        const Vector3 S = P + climbingSurfaceDetectorsUpAmount3 + U * (k * (climbingSurfaceDetectorsHeight3 + 1));
        DrawLine(S, S + F * reach, Color::red());
      }
    }
    if (showEdgeOfObjectDetctors3) {
      auto into = [&](const Vector3& S) { DrawLine(S, S + F * reach, Color::cyan()); };
      // A third of a unit to each side is the least spacing; the width setting is added to it.
      const Vector3 side = R / 3.0f + topAndBottomNoSurfaceDetectorsWidth3;
      const Vector3 B0 = P + bottomNoSurfaceDetectorHeight3 + U * 0.1875f;
      into(B0);
      into(B0 - side);
      into(B0 + side);
      const Vector3 T0 = P + topNoSurfaceDetectorHeight3 + U * 1.125f;
      into(T0);
      into(T0 - side);
      into(T0 + side);
      const Vector3 B = bottomNoSurfaceDetectorHeight3 + U * 0.1875f;
      // Only the side columns stretch with the side height setting, so their top can lie away from
      // the top detectors drawn above.
      const Vector3 T = topNoSurfaceDetectorHeight3 + U * (1.125f * (sideNoSurfaceDetectorsHeight3 + 1));
      // Offsets blended from the top and bottom ones, which keeps the side rows tied to both when
      // either setting changes.
      const Vector3 rows[] = {T * 0.99f, (B * 0.25f + T * 0.75f) * 0.99f, (B + T) * 0.33f,
                              (B * 0.75f + T * 0.25f) * 0.99f, B * 0.99f};
      for (const Vector3& q : rows) into(P + R / 3.0f + sideNoSurfaceDetectorsWidth3 + q);
      for (const Vector3& q : rows) into(P - R / 3.0f - sideNoSurfaceDetectorsWidth3 + q);
    }
    if (showWalkingOffLedgeRays3) {
      const Vector3 S = spaceBelowNeededToGrabBackOnForward3, Bh = spaceBelowNeededToGrabBackOnHeight3,
                    G = spaceInFrontNeededToGrabBackOn3;
      // The first line looks ahead at half a unit of height. The next two run down from the same
      // height to 1.5 below the body, one close in front and one at the far end of the first.
      DrawLine(P + U * 0.5f, P + U * 0.5f + F / 1.5f + G, Color::red());
      DrawLine(P + U * 0.5f + F * 0.25f + S, P - U * 1.5f + F * 0.25f + S - Bh, Color::red());
      DrawLine(P + U * 0.5f + F / 1.5f + G, P - U * 1.5f + F / 1.5f + G - Bh, Color::red());
      // The grab point lies a third of a unit behind the body before its setting is added, and is
      // drawn in the middle and on both sides.
      const Vector3 g = P - F / 3.0f + grabBackOnLocationForward3;
      const Vector3 shift = R * 0.4f + grabBackOnLocationWidth3;
      for (const Vector3& o : {Vector3(0), -shift, shift})
        DrawLine(g + U + grabBackOnLocationHeight3 + o, g - U + o, Color::yellow());
      // Before their settings are added, the rows lie 0.1, 0.5 and 1 below the body.
      const Vector3 heights[] = {firstSideLedgeDetectorsHeight3 - U * 0.1f, secondSideLedgeDetectorsHeight3 - U * 0.5f,
                                 thirdSideLedgeDetectorsHeight3 - U};
      for (float s : {-1.0f, 1.0f}) {
        for (const Vector3& h : heights) {
          const Vector3 base = P + S + h;
          // The sign mirrors the pair. This line runs forwards and outwards to side s, while the
          // second runs back past the body and ends on the opposite side.
          DrawLine(base + F * 0.25f, base + F / 3.0f + (R * 0.25f + sideLedgeDetectorsWidth3) * s + sideLedgeDetectorsLength3,
                   Color::red());
          DrawLine(base + F / 3.0f, base - F * 0.25f - R * (0.25f * s) - sideLedgeDetectorsLength3, Color::red());
        }
      }
    }
    // The same line as the probe in PullingUpClimbableObject, where 0.8 is written as a division
    // by 1.25. A change to one has to be made in the other, or the drawing no longer shows where
    // the pull-up looks for the top.
    if (showPullUpDetector3)
      DrawLine(P + U * 2.5f + F * 0.8f + pullUpLocationForward3, P + U * 0.8f + F / 1.75f + pullUpLocationForward3,
               Color::red());
  }
}

}  // namespace character_kit
