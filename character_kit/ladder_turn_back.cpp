// Walking off the top of a climbable surface: find the face below the edge,
// turn round to face it, move onto it and grab on, to climb down.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d > 0.999999f) return 0;
  return 2 * std::acos(std::min(std::abs(d), 1.0f)) * 57.29578f;
}
bool Steep(const Vector3& n) { return std::acos(engine::Clamp(n.y, -1.0f, 1.0f)) * 57.29578f > 45; }
}  // namespace

// Overwrites the shared hit record even when the answer is false. Callers that read hit afterwards
// get the last cast made, so the order of casts in a chain matters.
bool RunS2PlayerController::SeesSurface(const Vector3& from, const Vector3& to) {
  hit = probes().Linecast(from, to, noWaterCollisionLayers);
  return hit.hit && hit.tag == climbableTag2;
}

// Tries three rows of probes, one below the other, and mirrors them with side. The first row that
// passes ends the search, but the answer then comes from the cross cast of the top row, so a lower
// row alone is not enough.
bool RunS2PlayerController::LedgeFamily(bool edgeCheck, float side) {
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right() * side;
  const Vector3 S = spaceBelowNeededToGrabBackOnForward2, L = sideLedgeDetectorsLength2, W = sideLedgeDetectorsWidth2 * side;
  const Vector3 Hs[] = {firstSideLedgeDetectorsHeight2, secondSideLedgeDetectorsHeight2, thirdSideLedgeDetectorsHeight2};
  const float ds[] = {0.1f, 0.5f, 1.0f};
  // Start of row j: with zero offsets the rows lie 0.1, 0.5 and 1 below the body's position.
  auto O = [&](int j) { return P - U * ds[j] + Hs[j] + S; };
  if (edgeCheck) {
    auto a = [&](int j) { return O(j) + F * 0.5f; };
    auto b = [&](int j) { return O(j) + F * 0.25f - R * 0.5f + L - W; };
    auto c = [&](int j) { return O(j) - F * 0.5f + R * 0.5f - L; };
    for (int j = 0; j < 3; ++j) {
      const bool pass = j == 0 ? SeesSurface(a(0), b(0)) && SeesSurface(b(0), a(0))
                               : SeesSurface(a(j), b(j)) && SeesSurface(a(j), c(j)) && SeesSurface(b(j), a(j));
      if (pass) return SeesSurface(a(0), c(0));
    }
    return false;
  }
  auto s = [&](int j) { return O(j) + F * 0.25f; };
  auto t = [&](int j) { return O(j) + F * 0.5f - R * 0.25f + L - W; };
  auto x = [&](int j) { return SeesSurface(O(j) + F / 3.0f, O(j) - F * 0.25f + R * 0.25f - L); };
  for (int j = 0; j < 3; ++j) {
    const bool pass = j == 0 ? SeesSurface(s(0), t(0)) && SeesSurface(t(0), s(0))
                             : SeesSurface(s(j), t(j)) && x(j) && SeesSurface(t(j), s(j));
    if (pass) return x(0);
  }
  return false;
}

// Casts back under the body from q ahead of it, at three depths with a short reach and then with a
// longer one. The first steep climbable face decides the result; later pairs are not tried if
// there is no room in front of it.
bool RunS2PlayerController::FaceBelowFamily(float q) {
  const Vector3 P = Position(), U = Up(), F = Forward();
  const Vector3 S = spaceBelowNeededToGrabBackOnForward2, B = spaceBelowNeededToGrabBackOnHeight2;
  const float ks[][2] = {{0.05f, 0.25f}, {0.15f, 0.25f}, {0.25f, 0.25f}, {0.05f, 0.5f}, {0.15f, 0.5f}, {0.25f, 0.5f}};
  for (const auto& km : ks) {
    if (!SeesSurface(P + F * q - U * km[0] + S, P - F * km[1] - U * km[0] + S) || !Steep(hit.normal)) continue;
    const Vector3 Qp = hit.point, N = hit.normal;
    // Steps about 0.22 out from the face along its normal, so the vertical cast tests the space
    // the body would hang in.
    const float x = Qp.x + N.x / 4.5454545f, z = Qp.z + N.z / 4.5454545f;
    const ProbeHit room =
        probes().Linecast({x, P.y + 0.5f * U.y, z}, {x, P.y - 1.5f * U.y - B.y, z}, noWaterCollisionLayers);
    // On success this is a miss, so hit no longer describes the face; the caller has to cast again
    // before using its point or normal.
    hit = room;
    return !room.hit;
  }
  return false;
}

// Runs in two phases: without a turn in progress it looks for an edge and fixes the target, then
// it moves and rotates towards that target over several calls. A call that finds an edge goes
// straight on to the first turning step. Each way out passes through AttachAfterTurn, which stops
// other motion or completes the grab.
void RunS2PlayerController::TurnToGrabLadder() {
  const float dt = engine::Time::deltaTime();
  AdvanceClimbingRecord();
  fifthTest = LedgeFamily(true, -1) || LedgeFamily(true, 1) || FaceBelowFamily(0.5f);
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right();
  const Vector3 S = spaceBelowNeededToGrabBackOnForward2, B = spaceBelowNeededToGrabBackOnHeight2,
                G = spaceInFrontNeededToGrabBackOn2;
  const int mask = noWaterCollisionLayers;
  const float Hr = input_.AxisRaw("Horizontal"), Vr = input_.AxisRaw("Vertical");

  if (!turnBack) {
    // An edge needs movement input, nothing close ahead, and two vertical casts that find no floor
    // down to 1.5 below, one a quarter and one two thirds of a unit ahead. Testing both keeps a
    // narrow gap from counting as an edge.
    const bool walkOff = (Hr != 0 || Vr != 0) && !wallIsClimbable &&
                         !probes().Linecast(P + U * 0.5f, P + U * 0.5f + F / 1.5f + G, mask).hit && !back2 &&
                         !currentlyClimbingWall &&
                         !probes().Linecast(P + F * 0.25f + S + U * 0.5f, P + F * 0.25f + S - B - U * 1.5f, mask).hit &&
                         !probes().Linecast(P + F / 1.5f + G + U * 0.5f, P + F / 1.5f + G - B - U * 1.5f, mask).hit;
    if (!walkOff) {
      AttachAfterTurn();
      return;
    }
    int familyFound = 0;
    if (LedgeFamily(false, -1))
      familyFound = 1;
    else if (LedgeFamily(false, 1))
      familyFound = 2;
    else if (FaceBelowFamily(1 / 3.5f))
      familyFound = 3;
    if (familyFound == 0) {
      turnBackMiddle = turnBackLeft = turnBackRight = false;
      turnBack = false;
      AttachAfterTurn();
      return;
    }
    // Holds the climbing record in force, since the turn depends on the values of the record that
    // found the face.
    fifthTest = true;
    bool faced = false;
    for (float drop : {1 / 9.0f, 0.05f}) {
      // Starts one unit beyond the edge and looks back at the face, just below the body's
      // position. The second, shallower try catches faces the first misses; if both fail, the body
      // simply turns half round.
      const ProbeHit back = probes().Raycast(P + F - U * drop, -F, 3, mask);
      if (back.hit && std::acos(engine::Clamp(back.normal.y, -1.0f, 1.0f)) * 57.29578f >= 45) {
        // The body must look into the surface, against its normal; normalRotation looks outwards
        // and serves to place the target.
        backRotation = engine::LookRotation(-back.normal, engine::Vec3::up);
        normalRotation = engine::LookRotation(back.normal, engine::Vec3::up);
        faced = true;
        break;
      }
    }
    if (!faced) {
      backRotation = engine::LookRotation(-F, engine::Vec3::up);
      normalRotation = engine::LookRotation(F, engine::Vec3::up);
    }
    const Vector3 Fn = normalRotation * engine::Vec3::forward, Rn = normalRotation * engine::Vec3::right;
    const float w = sideNoSurfaceDetectorsWidthTurnBack2;
    const Vector3 low = U * 0.1f;
    const Vector3 side = Rn / 3.0f + Rn * w;
    // The face must be climbable in the middle and on both sides. The middle cast is repeated last
    // so that hit holds the centre point, not a side one, when it is read below.
    if (!(SeesSurface(P + Fn - low, P - low) && SeesSurface(P + Fn + side - low, P + side - low) &&
          SeesSurface(P + Fn - side - low, P - side - low) && SeesSurface(P + Fn - low, P - low))) {
      AttachAfterTurn();
      return;
    }
    const Vector3 Q = hit.point, N = hit.normal;
    const float k = snapToCenterOfObject2 ? 1.4f : 1.2f, c = snapToCenterOfObject2 ? 0.0f : 0.13f;
    // For an upright face Fn equals N, so the target lies k - 1 out from it: 0.4 when snapping,
    // 0.2 otherwise.
    turnBackPoint = Vector3(Q.x + Fn.x * k - N.x, Q.y - 1.15f, Q.z + Fn.z * k - N.z);
    // With the face hit at height 3 and no detector offset, the body goes to 1.85 when snapping
    // and 1.98 otherwise.
    playerPosY = Q.y - 1.15f - topNoSurfaceDetectorHeight2.y + c;
    // Horizontal offset from the hit point to the object's origin; height is left out, so centring
    // does not move the body up or down.
    if (!snappingToCenter && hit.object && !wallIsClimbable && !currentlyClimbingWall)
      centerPoint = Vector3(hit.objectPosition.x - Q.x, 0, hit.objectPosition.z - Q.z);
    if (snapToCenterOfObject2) snappingToCenter = true;
    turnBackMiddle = familyFound == 1;
    turnBackRight = familyFound == 2;
    turnBackLeft = familyFound == 3;
    turnBack = true;
  }

  // Turning.
  if (AnimatorReady() && !animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing")) CrossFade("Climbing", 0);
  if (!allowGrabbingOnAfterWalkingOffLedge2 || !(turnBackMiddle || turnBackLeft || turnBackRight)) {
    back2 = false;
    turnBack = false;
    turnBackTimer = 0;  // a cancelled turn leaves no time behind for the next one
    AttachAfterTurn();
    return;
  }
  const Vector3 now = Position();
  const Vector3 T(turnBackPoint.x, playerPosY, turnBackPoint.z);
  const Vector3 T2 = T + Vector3(0, 0.012f, 0);
  const float angle = AngleBetween(transform().rotation(), backRotation);
  // The time limit ends the turn even if the pose is never reached, for example when something
  // keeps moving the body away.
  const bool complete = snapToCenterOfObject2
                            ? (engine::Distance(now, T2) <= 0.3f && angle <= 0.1f) || turnBackTimer >= 0.2f
                            : (engine::Distance(now, T) <= 0.3f && angle <= 0.1f) || turnBackTimer >= 0.5f;
  if (complete) {
    turnBackTimer = 0;
    back2 = true;
    turnBack = false;
    AttachAfterTurn();
    return;
  }
  back2 = false;
  currentlyClimbingWall = false;
  turnBackTimer += 0.02f;
  // Straight towards the target: interpolating positions as directions would bow the path round the origin.
  const float t = engine::Clamp01(dt * 10);
  if (snapToCenterOfObject2 || MoverInUse() || rigidBody) transform().SetPosition(now + ((snapToCenterOfObject2 ? T2 : T) - now) * t);
  if (!snapToCenterOfObject2 && angle < 45) {
    // Having reached a side edge, the target creeps a thirtieth of a unit per call back towards
    // the middle of the surface.
    if (reachedLeftPoint) turnBackPoint += R / 30.0f;
    if (reachedRightPoint) turnBackPoint -= R / 30.0f;
  }
  rotationNormal = backRotation;
  transform().SetRotation(engine::Slerp(transform().rotation(), backRotation, engine::Clamp01(dt * 12)));
  // Remembered so that the grab can undo sideways drift that happens after the last turning step.
  playerPosXZ = Position();
  AttachAfterTurn();
}

// During a turn it only clears walking, swimming and climbing motion, so none of it pulls against
// the turn. Once back2 is set it also performs the grab, then clears back2 so that the grab
// happens once.
void RunS2PlayerController::AttachAfterTurn() {
  if (!allowGrabbingOnAfterWalkingOffLedge2 || !(turnBack || back2)) {
    back2 = false;
    return;
  }
  climbDirection = swimDirection = moveDirection = Vector3(0);
  swimmingMovementSpeed = 0;
  swimmingMovementTransferred = true;
  moveSpeed = 0;
  if (back2) {
    turnBack = false;
    if (!currentlyClimbingWall) {
      if (!snapToCenterOfObject2) {
        const Vector3 P = Position();
        // Restores x and z from the last turning step and keeps the current height. With snapping
        // on this is skipped, as centring handles the position.
        transform().SetPosition({playerPosXZ.x, P.y, playerPosXZ.z});
      }
      rotationNormal = backRotation;
      // Removes whatever angle is left when the turn ended by time instead of by pose.
      transform().SetRotation(backRotation);
      currentlyClimbingWall = true;
    }
  }
  back2 = false;
}

}  // namespace character_kit
