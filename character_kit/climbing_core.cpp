// Climbing: the record in force and its active copies, whether a climbable
// surface is in front, the height hold, and moving the body while attached.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// The heights of the climbing-surface detectors, in units of the detector height.
constexpr float kFrontHeights[] = {0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
// Only whether something is hit matters for these, so trying the middle first merely saves casts.
constexpr float kWallHeights[] = {0.5625f, 0.375f, 0.1875f, 0.75f, 0.9375f, 1.125f};
}  // namespace

void RunS2PlayerController::MoveBodyBy(const Vector3& velocity) { MoveBodyDisplacement(velocity * engine::Time::deltaTime()); }

// Move takes a displacement, while MovePosition takes a target point, hence the added position.
void RunS2PlayerController::MoveBodyDisplacement(const Vector3& d) {
  if (MoverInUse())
    characterController->Move(d);
  else if (rigidBody)
    rigidBody->MovePosition(Position() + d);
}

void RunS2PlayerController::ReleaseClimb() {
  currentlyClimbingWall = false;
  // The next surface may stand at another depth: measure it afresh.
  firstDistFromWallWhenStuck = 0;
  stuckInSamePos = stuckInSamePosNoCol = false;
}

void RunS2PlayerController::GettingClimbingValues() {
  if (climbing.empty()) return;
  const int n = static_cast<int>(climbing.size());
  // The record in use may change only while no surface is held or seen. During a climb tagNum
  // stays fixed although i keeps stepping through the list.
  if (!wallIsClimbable && !currentlyClimbingWall && !turnBack && !back2 && !pullingUp) {
    if (i >= n) i = 0;
    if (!firstTest && !secondTest && !thirdTest && !fourthTest && !fifthTest) tagNum = i;
  }
  // Keeps the index valid if the list has become shorter since tagNum was set.
  if (tagNum < 0 || tagNum >= n) tagNum = 0;
  const Climbing& c = climbing[static_cast<size_t>(tagNum)];
  const auto& w = c.walkingOffOfClimbableSurface;
  const Vector3 U = Up(), F = Forward(), R = Right();
  climbingSurfaceDetectorsUpAmount2 = U * (c.climbingSurfaceDetectorsUpAmount + 0.2f);
  // Readers add 1 to this copy and to the length. A record with height 0.18 and length 0.5 gives
  // copies of 0, so detectors of height 1 and length 1.
  climbingSurfaceDetectorsHeight2 = c.climbingSurfaceDetectorsHeight - 0.18f;
  climbingSurfaceDetectorsLength2 = c.climbingSurfaceDetectorsLength - 0.5f;
  distanceToPushOffAfterLettingGo2 = c.distanceToPushOffAfterLettingGo;
  rotationToClimbableObjectSpeed2 = c.rotationToClimbableObjectSpeed;
  climbHorizontally2 = c.climbHorizontally;
  climbVertically2 = c.climbVertically;
  climbMovementSpeed2 = c.climbMovementSpeed;
  climbRotationSpeed2 = c.climbRotationSpeed;
  moveInBursts = c.moveInBursts;
  burstLength = c.burstLength;
  climbableTag2 = c.climbableTag;
  stayUpright2 = c.stayUpright;
  snapToCenterOfObject2 = c.snapToCenterOfObject;
  // Vectors built from U, F or R keep the body's orientation at this call and do not turn with it
  // until the next refresh.
  bottomNoSurfaceDetectorHeight2 = U * (c.bottomNoSurfaceDetectorHeight + 0.15f);
  topNoSurfaceDetectorHeight2 = U * (c.topNoSurfaceDetectorHeight + 0.15f);
  topAndBottomNoSurfaceDetectorsWidth2 = R * c.topAndBottomNoSurfaceDetectorsWidth;
  sideNoSurfaceDetectorsHeight2 = c.sideNoSurfaceDetectorsHeight - 0.15f;
  sideNoSurfaceDetectorsWidth2 = R * (c.sideNoSurfaceDetectorsWidth - 0.25f);
  sideNoSurfaceDetectorsWidthTurnBack2 = c.sideNoSurfaceDetectorsWidth - 0.25f;
  stopAtSides2 = c.stopAtSides;
  dropOffAtBottom2 = c.dropOffAtBottom;
  dropOffAtFloor2 = c.dropOffAtFloor;
  pullUpAtTop2 = c.pullUpAtTop;
  pullUpSpeed = c.pullUpSpeed;
  pullUpLocationForward2 = F * c.pullUpLocationForward;
  pushAgainstWallIfPlayerIsStuck2 = c.pushAgainstWallIfPlayerIsStuck;
  allowGrabbingOnAfterWalkingOffLedge2 = w.allowGrabbingOnAfterWalkingOffLedge;
  spaceInFrontNeededToGrabBackOn2 = F * (w.spaceInFrontNeededToGrabBackOn + 0.03f);
  firstSideLedgeDetectorsHeight2 = U * w.firstSideLedgeDetectorsHeight;
  secondSideLedgeDetectorsHeight2 = U * w.secondSideLedgeDetectorsHeight;
  thirdSideLedgeDetectorsHeight2 = U * w.thirdSideLedgeDetectorsHeight;
  sideLedgeDetectorsWidth2 = R * w.sideLedgeDetectorsWidth;
  sideLedgeDetectorsLength2 = F * w.sideLedgeDetectorsLength;
  spaceBelowNeededToGrabBackOnHeight2 = U * (w.spaceBelowNeededToGrabBackOnHeight + 0.07f);
  spaceBelowNeededToGrabBackOnForward2 = F * (w.spaceBelowNeededToGrabBackOnForward + 0.06f);
  // These point into the record itself, so they dangle if the climbing list is reallocated or its
  // record removed before the next refresh.
  wallScriptsToEnableOnGrab = &c.scriptsToEnableOnGrab;
  wallScriptsToDisableOnGrab = &c.scriptsToDisableOnGrab;
}

void RunS2PlayerController::SetClimbingVariables() { GettingClimbingValues(); }

// Steps one record per call and wraps around. With three records i runs 0, 1, 2, 0. The copies are
// refreshed only when none of the five tests has found a surface.
void RunS2PlayerController::AdvanceClimbingRecord() {
  const int n = static_cast<int>(climbing.size());
  i += 1;
  if (i >= n) i = 0;
  if (!firstTest && !secondTest && !thirdTest && !fourthTest && !fifthTest) SetClimbingVariables();
}

void RunS2PlayerController::CheckIfPlayerCanClimb() {
  WallScriptEnablingDisabling();
  AdvanceClimbingRecord();
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right();
  const float Hc = climbingSurfaceDetectorsHeight2 + 1, Lf = climbingSurfaceDetectorsLength2 + 1;
  const int mask = noWaterCollisionLayers;
  auto S = [&](float k) { return P + climbingSurfaceDetectorsUpAmount2 + U * (k * Hc); };
  auto sees = [&](const ProbeHit& h) { return h.hit && h.tag == climbableTag2; };

  bool found = false;
  // Goes from the lowest height up, so the lowest climbable hit gives the normal to turn to.
  for (float k : kFrontHeights) {
    hit = probes().Linecast(S(k), S(k) + F * Lf, mask);
    if (sees(hit)) {
      found = true;
      break;
    }
  }
  const bool rotationSettled = engine::RotationsEqual(transform().rotation(), lastRot2);
  if (found) {
    if (!currentlyClimbingWall) {
      rotationNormal = engine::LookRotation(-hit.normal, engine::Vec3::up);
      rotationState = 1;
    }
    firstTest = true;
    if (currentlyClimbingWall) {
      wallIsClimbable = true;
      if (rotationSettled) finishedRotatingToWall = true;
    } else {
      // An unattached body at a top or bottom end cannot grab on, nor at a side end when
      // stopAtSides2 is set. One already attached skips this check and stays on.
      wallIsClimbable = !(reachedTopPoint || reachedBottomPoint || (stopAtSides2 && (reachedLeftPoint || reachedRightPoint)));
    }
  } else if (!pullingUp) {
    firstTest = false;
    wallIsClimbable = false;
    // wallInFront still holds the previous call's answer here, as it is measured further down. A
    // climber lets go when a settled view shows a wall without the climbable tag.
    if (rotationSettled && wallInFront) {
      if (AnimatorReady() && animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing") && !currentlyClimbingWall)
        CrossFade("Movement", 0);
      if (currentlyClimbingWall) ReleaseClimb();
    }
    if (!currentlyClimbingWall) finishedRotatingToWall = false;
  }

  // Wall in front: three columns, each ending at its first hit; a column without one ends the test.
  auto column = [&](const Vector3& startOff, const Vector3& endOff) {
    for (float k : kWallHeights)
      if (probes().Linecast(S(k) + startOff, S(k) + F * Lf + endOff, mask).hit) return true;
    return false;
  };
  // The three columns stand at the centre, right and left, and a hit on any surface counts,
  // whatever its tag. All three must hit, so a narrow post does not count as a wall.
  wallInFront = column(Vector3(0), Vector3(0)) && column(R / 4.25f, R / 4.5f) && column(-R / 4.25f, -R / 4.25f);

  AdvanceClimbingRecord();
  // Cleared only after the step above, so a surface found by this test in the previous call still
  // keeps the record from being replaced.
  secondTest = false;
  for (float k : kFrontHeights) {
    // Looks twice as far as the front test. centerPoint is the level offset to the object's
    // position: an object at (4, 2, 1) seen from (1, 0, 1) gives (3, 0, 0).
    hit = probes().Linecast(S(k), S(k) + F * (2 * Lf), mask);
    if (sees(hit)) {
      secondTest = true;
      centerPoint = Vector3(hit.objectPosition.x - P.x, 0, hit.objectPosition.z - P.z);
      break;
    }
  }
}

void RunS2PlayerController::AvoidSlidingWhileClimbing() {
  HoldClimbingHeight();
  if (currentlyClimbingWall || pullingUp || turnBack || back2) {
    // Velocity is cleared only in the first attached call, so startedClimbing must be set after
    // this test.
    if (rigidBody && !startedClimbing) rigidBody->SetVelocity(Vector3(0));
    startedClimbing = true;
  } else {
    startedClimbing = false;
  }
}

void RunS2PlayerController::AvoidFallingWhileClimbing() { HoldClimbingHeight(); }

void RunS2PlayerController::HoldClimbingHeight() {
  const Vector3 P = Position();
  if (currentlyClimbingWall && !pullingUp) {
    // Undoes any jump in height, up or down, of at least a twentieth of the climb speed since the
    // last call: at speed 4 a change of 0.2 or more returns to climbingHeight, a smaller one is
    // accepted. A last height of 0 means there is nothing to compare with.
    if (lastYPosOnWall != 0 && std::abs(P.y - lastYPosOnWall) >= climbMovementSpeed2 * 0.25f * 0.2f)
      transform().SetPosition({P.x, climbingHeight, P.z});
    else
      climbingHeight = P.y;
    // Read back from the transform so that a corrected height, not the rejected one, is the base
    // for the next comparison.
    lastYPosOnWall = transform().position().y;
  } else {
    lastYPosOnWall = 0;
  }
}

}  // namespace character_kit
