// Clinging to steep walls, sliding down them and jumping off them, with the
// steered flight that follows.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Fans of line probes decide whether a wall is steep and complete enough to cling to, and the
// cling then turns the player to face away from it while a launch direction is built.
// CheckIfWallJumpIsPossible starts the cling, DirectionOfWallJump holds, slides and releases it,
// and PerformWallJump carries and steers the flight. They share currentlyOnWall,
// inMidAirFromWallJump and two launch vectors, one steered and one kept as the unsteered
// reference. noCollisionTimer tells contact (below 5) from free flight.
constexpr float kFanHeights[] = {0, 3 / 16.0f, 6 / 16.0f, 9 / 16.0f, 12 / 16.0f, 15 / 16.0f, 18 / 16.0f};

// Angle in degrees between two rotations: a dot of 0.7071 gives 90. The absolute value is needed
// because q and -q are the same rotation. The early return flattens positive dots within about
// 0.16 degrees to exactly 0, which is how the tight 0.1 and 0.01 tests of the callers are met.
float AlignmentAngle(const engine::Quaternion& a, const engine::Quaternion& b) {
  const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d > 0.999999f) return 0;
  return 2 * std::acos(std::min(std::abs(d), 1.0f)) * 57.29578f;
}
// Turns a signed dot product into a measure that shrinks as the direction points further
// backwards: 3 gives 4, -0.5 gives 0.5 and -4 gives 0.25. At exactly -1 the strict form gives 1
// and the other gives 0, so users of the loose form must guard their divisions.
float Measure(float d, bool strict) {
  if (strict ? d + 1 > 0 : d + 1 >= 0) return d + 1;
  return 1 / std::abs(d);
}
}  // namespace

// Folds the angle from vertical so that floors and ceilings both give 0 and an upright wall gives
// 90; an overhang at 100 degrees gives 80.
float RunS2PlayerController::Steepness(const Vector3& normal) {
  const float a = engine::Angle(engine::Vec3::up, normal);
  return 90 - std::abs(90 - a);
}

// Casts seven probes from rising heights. FirstHit and FirstSteep stop at the first match and
// return an empty hit if there is none. AllSteep stops at the first probe that fails and returns
// that one, or the last probe when all pass. allSteep carries meaning only for the AllSteep
// search.
ProbeHit RunS2PlayerController::WallFan(WallFanKind kind, FanSearch search, bool& allSteep) {
  const Vector3 P = Position(), f = Forward(), r = Right(), u = Up();
  const float H = spaceOnWallNeededToWallJumpHeight2 + 1, L = spaceOnWallNeededToWallJumpLength2 + 1;
  const Vector3 side = r * ((spaceOnWallNeededToWallJumpWidth2 + 1) / 3);
  allSteep = true;
  ProbeHit found;
  for (float k : kFanHeights) {
    const Vector3 o = P + spaceOnWallNeededToWallJumpUpAmount2 + u * (H * k);
    // Left and Right share the start points of Middle and move only the far end, so the three fans
    // spread out from one column.
    Vector3 end = o + f * L;
    if (kind == WallFanKind::Left) end -= side;
    if (kind == WallFanKind::Right) end += side;
    if (kind == WallFanKind::Back) end = o - f * L;
    // Written to the shared hit rather than a local, so after a fan it holds the last probe cast;
    // CheckIfWallJumpIsPossible reads its normal afterwards.
    hit = probes().Linecast(o, end, noWaterCollisionLayers);
    const bool steep = hit.hit && Steepness(hit.normal) >= wallJumping.minimumWallAngle;
    if (search == FanSearch::FirstHit && hit.hit) return hit;
    if (search == FanSearch::FirstSteep && steep) return hit;
    if (search == FanSearch::AllSteep && !steep) {
      allSteep = false;
      return hit;
    }
  }
  if (search == FanSearch::AllSteep) return hit;  // the last probe's hit
  allSteep = false;
  return ProbeHit{};
}

void RunS2PlayerController::StandUpright() { transform().SetEulerAngles({0, transform().eulerAngles().y, 0}); }

// Works in two stages: the flight must first lose contact for five counts, and only then does a
// new contact end it. Without the first stage, the wall just left would stop the jump at once.
void RunS2PlayerController::WallJumpBookkeeping() {
  if (currentlyOnWall)
    jumpedOffWallForWallJump = false;
  else if (inMidAirFromWallJump && noCollisionTimer >= 5)
    jumpedOffWallForWallJump = true;
  if (jumpedOffWallForWallJump && noCollisionTimer < 5 && inMidAirFromWallJump) {
    StandUpright();
    inMidAirFromWallJump = false;
  }
}

void RunS2PlayerController::CheckIfWallJumpIsPossible() {
  const bool steering = engine::Magnitude(directionVector) >= wallJumping.inputPercentageNeededToWallJump / 100;
  const bool gate = noCollisionTimer < 5 && !grounded.currentlyGrounded && steering;
  auto fanFlag = [&](WallFanKind kind) {
    bool all = false;
    const ProbeHit last = WallFan(kind, FanSearch::AllSteep, all);
    // All seven probes must be steep, but the climbable tag is checked on the topmost one only.
    return all && gate && !IsClimbableTag(last.tag);
  };
  // The three flags are refreshed before the early return, so they stay current even when clinging
  // is refused.
  middleWallJumpable = fanFlag(WallFanKind::Middle);
  leftWallJumpable = fanFlag(WallFanKind::Left);
  rightWallJumpable = fanFlag(WallFanKind::Right);
  if (headHit || !wallJumping.allowWallJumping || grounded.currentlyGrounded || wallIsClimbable || turnBack || back2 ||
      !(middleWallJumpable && (leftWallJumpable || rightWallJumpable)))
    return;
  const Vector3 P = Position();
  // Refuses the cling when something lies close beneath the player.
  if (probes().Linecast(P, P - Up() * 0.3f - spaceBelowNeededToWallJump2, noWaterCollisionLayers).hit) return;
  if (inMidAirFromWallJump) {
    StandUpright();
    inMidAirFromWallJump = false;
  }
  wallJumpDirection = Vector3(0);
  // Only the first step of a cling records the wall and resets the timers; later steps keep the
  // slide speed and the hold point.
  if (!currentlyOnWall) {
    wallJumpTimer = 0;
    slideDownSpeed2 = 0;
    bool unused = false;
    const ProbeHit wall = WallFan(WallFanKind::Middle, FanSearch::FirstSteep, unused);
    if (wall.hit) {
      wallNormal = wall.normal;
      // Holds the player off the surface along its normal: a setting of 0.75 gives 0.2 units.
      wallHitPoint = wall.point + wall.normal * (wallJumping.distanceToKeepFromWallWhenOnWall / 3.75f);
    }
    angleBetweenPlayerAndWall = engine::Angle(Right(), hit.normal);
  }
  if (!sliding) {
    turningToWall = true;
    currentlyOnWall = true;
  }
}

void RunS2PlayerController::DirectionOfWallJump() {
  const float dt = engine::Time::deltaTime();
  const auto& wj = wallJumping;
  Vector3 f = Forward(), r = Right();
  // Measured before the cling block below rewrites both vectors. PerformWallJump compares these
  // four values to see how far steering has moved the flight from its launch.
  forwardDir = Measure(engine::Dot(f, wallJumpDirection), true);
  rightDir = Measure(engine::Dot(r, wallJumpDirection), true);
  originalForwardDir = Measure(engine::Dot(f, originalWallJumpDirection), false);
  originalRightDir = Measure(engine::Dot(r, originalWallJumpDirection), false);

  bool unused = false;
  // The player turns its back to the wall while clinging, so the backward fan is the one that
  // should find it.
  const ProbeHit back = WallFan(WallFanKind::Back, FanSearch::FirstHit, unused);
  wallBackHit = back.hit;
  if (back.hit) {
    const Vector3 P = Position();
    distFromWall = std::hypot(back.point.x - P.x, back.point.z - P.z);
  }
  const engine::Quaternion facingAway =
      wallNormal != Vector3(0) ? engine::LookRotation(wallNormal, engine::Vec3::up) : transform().rotation();
  float alignment = AlignmentAngle(transform().rotation(), facingAway);
  // Lets go only once the turn is complete; before that the backward fan may miss the wall simply
  // because the player is not yet facing away.
  if (wallNormal != Vector3(0) && alignment < 0.1f && !wallBackHit) {
    if (animator && currentlyOnWall) onWallAnimation = false;
    currentlyOnWall = false;
  }
  if (wj.allowWallJumping && currentlyOnWall) {
    if (AnimatorReady() && !onWallAnimation && !sliding) {
      if (animator->HasParameter("wallState")) animator->SetFloat("wallState", angleBetweenPlayerAndWall >= 90 ? 4.0f : 3.0f);
      CrossFade("WallJump", 0);
      onWallAnimation = true;
    }
    // Grows by a fixed amount per call, so wallJumpTimeLimit matches seconds only at 50 calls per
    // second.
    wallJumpTimer += 0.02f;
    swimDirection = Vector3(0);
    swimmingMovementSpeed = 0;
    swimmingMovementTransferred = true;
    moveDirection = Vector3(0);
    if (rigidBody) rigidBody->SetVelocity(Vector3(0));
    if (alignment < 0.1f && wj.slideDownWalls && noCollisionTimer < 5) wallHitPoint += f / 125.0f;
    Vector3 P = Position();
    const float t = engine::Clamp01(dt * 10);
    // Eases only x and z towards the hold point; height is left to the slide.
    transform().SetPosition({P.x + (wallHitPoint.x - P.x) * t, P.y, P.z + (wallHitPoint.z - P.z) * t});
    // The distance is recorded until the turn is complete and then serves as reference: a drift of
    // more than 0.01 is answered with a nudge of 0.008 back towards the wall.
    if (alignment >= 0.01f)
      firstDistFromWall = distFromWall;
    else if (distFromWall - firstDistFromWall > 0.01f)
      MoveBodyDisplacement(-f / 125.0f);
    if (alignment < 1) turningToWall = false;
    transform().SetRotation(engine::Slerp(transform().rotation(), facingAway, engine::Clamp01(2 * wj.rotationToWallSpeed * dt)));
    f = Forward();
    const Vector3 u = Up();
    // Rebuilt each step from the current facing, so a jump made before the turn has finished
    // launches along the facing reached so far.
    originalWallJumpDirection = wallJumpDirection = f * wj.wallJumpDistance + u * wj.wallJumpHeight;
    if (wj.slideDownWalls && wj.slideDownSpeed != 0) {
      // The increment itself grows with wallJumpTimer, so the slide speeds up ever faster until it
      // reaches gravity.
      if (slideDownSpeed2 < gravity)
        slideDownSpeed2 += wj.slideDownSpeed / 100 * wallJumpTimer;
      else
        slideDownSpeed2 = gravity;
      MoveBodyBy(Vector3(0, -slideDownSpeed2, 0));
      alignment = AlignmentAngle(transform().rotation(), facingAway);
      // Moves the hold point along with the slide, so the easing above does not pull towards an
      // outdated spot.
      if (alignment < 0.1f && noCollisionTimer < 5) wallHitPoint = Position() + f / 125.0f;
    }
    if (jumpPressed && canCrouchToAction) {
      canCrouch = crouching = false;
      // Hands over to PerformWallJump, which carries the horizontal part; moveDirection receives
      // the whole launch vector, height included.
      inMidAirFromWallJump = true;
      doubleJumpPossible = true;
      inMidAirFromJump = true;
      currentlyOnWall = false;
      moveDirection = wallJumpDirection;
    }
    if (wj.useWallJumpTimeLimit && wallJumpTimer > wj.wallJumpTimeLimit) currentlyOnWall = false;
  } else if (animator) {
    onWallAnimation = false;
  }
  if (!currentlyOnWall) turningToWall = false;
  if (AnimatorReady() && animator->HasParameter("grounded"))
    animator->SetBool("grounded", grounded.currentlyGrounded && outOfWaterTimer > 0.2f);
  // Touching the ground ends both the cling and the flight, whichever was active.
  if (grounded.currentlyGrounded) {
    currentlyOnWall = false;
    if (inMidAirFromWallJump) {
      StandUpright();
      inMidAirFromWallJump = false;
    }
    if (AnimatorReady()) {
      const auto state = animator->GetCurrentAnimatorStateInfo(0);
      const auto transition = animator->GetAnimatorTransitionInfo(0);
      const float wallState = animator->HasParameter("wallState") ? animator->GetFloat("wallState") : 0;
      if ((state.IsName("WallJump") && wallState == 0) || transition.IsName("Movement -> Falling") ||
          transition.IsName("Falling -> Movement") || transition.IsName("Jump -> Falling") ||
          transition.IsName("DoubleJump -> Falling"))
        CrossFade("Movement", 0);
      if (!state.IsName("Crouching") && !transition.IsName("Movement -> Crouching") && attackState != 2 &&
          !state.IsName("Attack") && crouching)
        CrossFade("Crouching", 0);
    }
  }
}

void RunS2PlayerController::PerformWallJump() {
  const float dt = engine::Time::deltaTime();
  const auto& wj = wallJumping;
  if (inMidAirFromWallJump) {
    // onWallAnimation is still set in the call that starts the jump, but the next
    // DirectionOfWallJump off the wall clears it. This method therefore has to run in between for
    // the jump animation to play.
    if (AnimatorReady() && onWallAnimation) {
      if (animator->HasParameter("wallState")) animator->SetFloat("wallState", angleBetweenPlayerAndWall >= 90 ? 2.0f : 1.0f);
      CrossFade("WallJump", 0);
      onWallAnimation = false;
    }
    if (jumpedOffWallForWallJump) {
      const float t = engine::Clamp01(wj.wallJumpDecelerationRate * dt);
      // Both vectors lose horizontal speed at the same rate and keep their height, so the
      // comparison between them still reflects steering alone.
      originalWallJumpDirection = engine::Lerp(originalWallJumpDirection, Vector3(0, originalWallJumpDirection.y, 0), t);
      wallJumpDirection = engine::Lerp(wallJumpDirection, Vector3(0, wallJumpDirection.y, 0), t);
      if (noCollisionTimer >= 5 && !currentlyOnWall) {
        const float k = wj.overallMovementSpeed * 0.125f;
        const float h = input_.Axis("Horizontal"), v = input_.Axis("Vertical");
        float y = transform().eulerAngles().y;
        const Vector3 f = Forward(), r = Right();
        const auto& ss = movement.sideScrolling;
        if (ss.lockMovementOnXAxis) {
          // The sign cancels the facing, so input keeps one world direction: at yaw 0 and at yaw
          // 180 positive input pushes towards -Z. The Z lock does the same towards +X.
          float s = ((y >= 270 && y <= 360) || (y >= -90 && y <= 90)) ? -1.0f : 1.0f;
          if (ss.flipAxisRotation) s = -s;
          wallJumpDirection += f * (s * h * k);
        }
        if (ss.lockMovementOnZAxis) {
          float s = (y >= 0 && y <= 180) ? 1.0f : -1.0f;
          if (ss.flipAxisRotation) s = -s;
          wallJumpDirection += f * (s * h * k);
        }
        if (!ss.lockMovementOnXAxis && !ss.lockMovementOnZAxis && playerCamera)
          wallJumpDirection += playerCamera->right() * (h * k) + playerCamera->forward() * (v * k);
        // The ratios divide by the unsteered measures, which are 0 straight backwards: no damping then.
        if (originalForwardDir > 1e-6f && forwardDir > 1e-6f) {
          // A multiple of 1 cancels the correction. With a multiple of 0, measures of 4 against 2
          // give a ratio of 2 and take 0.2 of f away; 1 against 2 gives 0.5 and adds 0.2.
          const float rf = forwardDir / originalForwardDir;
          if (forwardDir > originalForwardDir)
            wallJumpDirection -= f * (rf * (1 - (wj.forwardMovementSpeedMultiple * 0.1f + 0.9f)));
          else if (forwardDir < originalForwardDir)
            wallJumpDirection += f / rf * (1 - (wj.backMovementSpeedMultiple * 0.1f + 0.9f));
        }
        if (originalRightDir > 1e-6f && rightDir > 1e-6f) {
          const float rr = rightDir / originalRightDir;
          // Sideways gain is damped by the size of the difference: measures of 2 against 1 with a
          // multiple of 0 remove 0.5 of r.
          if (rightDir > originalRightDir)
            wallJumpDirection -=
                r * (originalRightDir * (rightDir - originalRightDir)) * (1 - (wj.sideMovementSpeedMultiple * 0.5f + 0.5f));
          else if (rightDir < originalRightDir)
            wallJumpDirection += r / (2 * rr) * (1 - (wj.sideMovementSpeedMultiple * 0.075f + 0.925f));
        }
      }
    }
    MoveBodyBy(Vector3(wallJumpDirection.x, 0, wallJumpDirection.z));
  }
  if (AnimatorReady() && animator->HasParameter("wallState")) {
    const float ws = animator->GetFloat("wallState");
    // Clears the clinging poses 3 and 4 once off the wall, while the jump poses 1 and 2 last until
    // landing.
    if ((!currentlyOnWall && (ws == 3 || ws == 4)) || grounded.currentlyGrounded) animator->SetFloat("wallState", 0);
  }
}

// Loads the launch vector without setting inMidAirFromWallJump, so PerformWallJump moves the body
// only if that flag is already set.
void RunS2PlayerController::WallJump() {
  canCrouch = crouching = false;
  inMidAirFromJump = true;
  moveDirection = wallJumpDirection;
}

}  // namespace character_kit
