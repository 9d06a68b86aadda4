// Climbing while attached: movement smooth or in bursts, the stuck handling,
// jumping off and the push-off after any release, snapping to the centre of
// the climbable object, and the pull-up over the top.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Clamping t keeps a long frame from overshooting: from 4 towards 0 with t = 1.5 the result is 0,
// not -2.
float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); }
// Compares the squared distance, so points closer than 0.00001 units count as the same place.
bool SamePosition(const Vector3& a, const Vector3& b) { return engine::Dot(a - b, a - b) < 1e-10f; }
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

// One locked axis is enough. ClimbingWall then leaves out sideways movement, and CheckIfStuck
// stops counting horizontal input.
bool RunS2PlayerController::AxisLocked() const {
  return movement.sideScrolling.lockMovementOnXAxis || movement.sideScrolling.lockMovementOnZAxis;
}

// Stops all motion and starts the push-off. The push direction is taken from the facing before
// ReleaseClimb runs, and the zeroed timer opens the window in which PushOffWall moves the body,
// beginning in the same physics step because JumpOffOfClimb follows ClimbingWall.
void RunS2PlayerController::LetGoOfSurface() {
  moveDirection = swimDirection = Vector3(0);
  swimmingMovementSpeed = 0;
  swimmingMovementTransferred = true;
  jumpedOffClimbableObjectTimer = 0;
  inMidAirFromJump = inMidAirFromWallJump = false;
  moveSpeed = 0;
  currentJumpNumber = totalJumpNumber;
  jumpedOffClimbableObjectDirection = -Forward() * distanceToPushOffAfterLettingGo2;
  ReleaseClimb();
}

void RunS2PlayerController::SideScrollFacingWhileClimbing() {
  const auto& ss = movement.sideScrolling;
  // With no input direction, and neither a wall hold nor a wall jump under way, the facing stays
  // as it was.
  if (engine::Magnitude(directionVector) == 0 && !currentlyOnWall && !inMidAirFromWallJump) return;
  float e = transform().eulerAngles().y;
  // Brings the yaw into -180 to 180, so 270 becomes -90 and the sign tells the two sides apart.
  if (e > 180) e -= 360;
  if (ss.lockMovementOnXAxis && !ss.lockMovementOnZAxis) {
    const bool back = e >= 90;
    horizontalValue = swimHorizontalValue = back ? -1.0f : 1.0f;
    // The thousandth of a degree puts the angle just to one side of the exact heading, and
    // rotateInwards picks which. A yaw of 100 gives 180.001 with it and 179.999 without.
    bodyRotation = back ? (ss.rotateInwards ? 180.001f : 179.999f) : (ss.rotateInwards ? -0.001f : 0.001f);
  } else if (ss.lockMovementOnZAxis && !ss.lockMovementOnXAxis) {
    const bool plus = e >= 0;
    horizontalValue = swimHorizontalValue = plus ? 1.0f : -1.0f;
    bodyRotation = plus ? (ss.rotateInwards ? 90.001f : 89.999f) : (ss.rotateInwards ? -90.001f : -89.999f);
  }
}

// One physics step of climbing: settle what a press downwards means, turn to the surface and free
// a stuck body, work out the speed, then build the direction from the input and the reached edges.
// Both the drop at the floor and the checks in the middle can end the climb, hence the repeated
// tests of currentlyClimbingWall.
void RunS2PlayerController::ClimbingWall() {
  const float dt = engine::Time::deltaTime();
  const float Hr = input_.AxisRaw("Horizontal"), Vr = input_.AxisRaw("Vertical");
  // While detached, or while PullingUpClimbableObject moves the body, the state is put back so
  // that the next climb starts at speed zero with a fresh burst and with down not yet accepted.
  if (!currentlyClimbingWall || pullingUp) {
    climbDirection = Vector3(0);
    downCanBePressed = climbedUpAlready = false;
    climbingMovement = 0;
    beginClimbBurst = true;
    switchedDirection = false;
    SideScrollFacingWhileClimbing();
    lastAxis = Hr;
    return;
  }
  // Set only on the step in which the raw horizontal input takes a new sign, including a start
  // from zero.
  if ((Hr > 0 && lastAxis <= 0) || (Hr < 0 && lastAxis >= 0)) switchedDirection = true;
  lastAxis = Hr;
  // On the floor, down counts only after it has been released or the sideways direction has
  // changed. A character that grabs the surface with down already held therefore does not drop off
  // at once.
  if (Vr >= 0 || (switchedDirection && !downCanBePressed) || !grounded.currentlyGrounded) {
    downCanBePressed = true;
    if (Vr > 0 || !grounded.currentlyGrounded) climbedUpAlready = true;
  } else if (downCanBePressed) {
    if (dropOffAtFloor2) {
      LetGoOfSurface();
    } else {
      // Without dropping off, the floor serves as the bottom end of the surface, and down must be
      // released again before it is accepted.
      downCanBePressed = climbedUpAlready = false;
      reachedBottomPoint = true;
    }
  }
  switchedDirection = false;
  // Pure downward input with nowhere to go clears all motion, so no speed is left over from
  // earlier steps. Sideways input skips this, since the character may still move along the bottom.
  if (Vr < 0 && Hr == 0 &&
      (!downCanBePressed ||
       (reachedBottomPoint && (!dropOffAtBottom2 || (grounded.currentlyGrounded && !dropOffAtFloor2))))) {
    climbDirection = swimDirection = moveDirection = Vector3(0);
    swimmingMovementSpeed = 0;
    swimmingMovementTransferred = true;
    moveSpeed = 0;
  }
  if (!currentlyClimbingWall) return;  // let go at the floor
  WallClimbingRotation();
  CheckIfStuck();
  if (!currentlyClimbingWall) return;  // the surface was lost

  if (!moveInBursts) {
    climbingMovement = climbMovementSpeed2;
  } else {
    const float target = beginClimbBurst ? climbMovementSpeed2 : 0.0f;
    // The rate grows with the current speed, so a burst starts gently. With speed 4, burst length
    // 1 and a step of 0.02, the first rate is 6 and the speed goes from 0 to 0.48; the second rate
    // is 7.44 and the speed reaches about 1.0. A burst length of zero falls back to a rate of 1
    // instead of dividing by zero.
    const float rate = burstLength != 0 ? (climbMovementSpeed2 + 2) * (climbingMovement * 0.5f + 1) / burstLength : 1;
    climbingMovement = LerpClamped(climbingMovement, target, dt * rate);
    // The easing only approaches its target, so the phase flips within 0.1 of it: at 3.95 of 4 the
    // burst starts to fade, and below 0.1 the next one begins.
    if (climbMovementSpeed2 - climbingMovement < 0.1f)
      beginClimbBurst = false;
    else if (climbingMovement < 0.1f)
      beginClimbBurst = true;
  }

  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  const Vector3 U = Up(), R = Right();
  if (engine::Magnitude(directionVector) != 0) {
    const bool topBlocked = reachedTopPoint && V > 0;
    const bool bottomBlocked = reachedBottomPoint && V < 0;
    // Side edges hold the character only when stopAtSides2 is set; the top and bottom limits have
    // no such switch.
    const bool sideBlocked = stopAtSides2 && ((reachedRightPoint && H > 0) || (reachedLeftPoint && H < 0));
    const Vector3 vertical = U * (climbingMovement * V);
    const Vector3 horizontal = R * (climbingMovement * H);
    const bool lock = AxisLocked();
    // A blocked direction removes just its own part. Pressing up and right at the top still moves
    // right.
    if (climbHorizontally2 && climbVertically2 && !lock) {
      if (sideBlocked)
        climbDirection = (!downCanBePressed || topBlocked || bottomBlocked) ? Vector3(0) : vertical;
      else if (!downCanBePressed || topBlocked || bottomBlocked)
        climbDirection = horizontal;
      else
        climbDirection = horizontal + vertical;
    } else if (climbHorizontally2 && !lock) {
      // The comparisons include zero, so at a reached side the character is held until the input
      // points away from it.
      const bool held = stopAtSides2 && ((reachedRightPoint && H >= 0) || (reachedLeftPoint && H <= 0));
      climbDirection = held ? Vector3(0) : horizontal;
    } else {
      // Also taken when an axis is locked. A surface that allows only horizontal climbing then
      // gives no movement.
      climbDirection = (!climbVertically2 || !downCanBePressed || topBlocked || bottomBlocked) ? Vector3(0) : vertical;
    }
  } else {
    // Without input the motion fades instead of stopping dead; a step of 0.02 gives a blend of
    // 0.3.
    climbDirection = engine::Slerp(climbDirection, Vector3(0), dt * 15);
  }
  MoveBodyBy(climbDirection);
  SideScrollFacingWhileClimbing();
  lastAxis = Hr;
}

// Keeps the body at a workable distance from the surface: it is pushed forwards after drifting
// away without contact, and moved out again when input is held but the position does not change.
// The last position and rotation are stored for comparison in the next step.
void RunS2PlayerController::CheckIfStuck() {
  if (!pushAgainstWallIfPlayerIsStuck2) {
    lastRot2 = transform().rotation();
    return;
  }
  const Vector3 P = Position(), U = Up(), F = Forward();
  const int mask = noWaterCollisionLayers;
  // Tries three heights close together and takes the first hit, so a small gap at one height does
  // not count as a lost wall.
  auto wallAhead = [&](float reach) {
    for (float k : {1.0f, 1.1f, 1.2f}) {
      const ProbeHit h = probes().Linecast(P + U * k, P + U * k + F * reach, mask);
      if (h.hit) return h;
    }
    return ProbeHit{};
  };
  if (const ProbeHit w = wallAhead(1); w.hit) {
    hit = w;
    distFromWallWhenStuck = FlatDistance(w.point, P);
    // The first measured distance is the baseline, with zero meaning none yet. If it was 0.25, a
    // reading of 0.31 exceeds the allowed 0.30 and the body moves a thirtieth of a unit forwards,
    // but only after five physics steps without contact.
    if ((distFromWallWhenStuck >= 0.35f ||
         (firstDistFromWallWhenStuck != 0 && distFromWallWhenStuck >= firstDistFromWallWhenStuck + 0.05f)) &&
        noCollisionTimer >= 5)
      transform().SetPosition(P + F / 30.0f);
    if (firstDistFromWallWhenStuck == 0) firstDistFromWallWhenStuck = distFromWallWhenStuck;
  }
  if (climbedUpAlready) {
    const float Hr = input_.AxisRaw("Horizontal"), Vr = input_.AxisRaw("Vertical");
    const bool lock = AxisLocked();
    if (stuckInSamePos) {
      // Remembers that contact was missing for over 25 steps while stuck, so that a renewed
      // contact can end the stuck state below.
      if (noCollisionTimer > 25) stuckInSamePosNoCol = true;
    } else {
      stuckInSamePosNoCol = false;
    }
    const Vector3 now = Position();
    if (climbingMovement > 0 && (((Hr > 0 || Hr < 0) && !lock) || Vr > 0 || Vr < 0)) {
      // Stuck means input is held and the body has had recent contact, yet it stands exactly where
      // the previous step left it.
      if (SamePosition(now, lastPos) && noCollisionTimer < 5) {
        if (const ProbeHit w = wallAhead(0.5f); w.hit) distFromWallWhenStuck = FlatDistance(w.point, now);
        if (!hasNotMovedOnWallYet)
          stuckInSamePos = ((Hr > 0.1f || Hr < -0.1f) && !lock) || Vr > 0.1f || Vr < -0.1f;
      }
      // A turn, a height change above 0.001 or a regained contact proves that the body is free
      // again.
      if (!engine::RotationsEqual(transform().rotation(), lastRot2) || std::abs(now.y - lastPos.y) > 0.001f ||
          (stuckInSamePosNoCol && noCollisionTimer < 2))
        stuckInSamePos = stuckInSamePosNoCol = false;
      if (MoverInUse() && stuckInSamePos) {
        if (const ProbeHit w = wallAhead(0.5f); w.hit) {
          // The distance from the wall scales with the measured one: 0.3 gives about 0.31, and a
          // reading of zero uses about 0.29. Only x and z change, so the climbing height is kept.
          const float s = distFromWallWhenStuck == 0 ? 1 / 3.5f : distFromWallWhenStuck * 0.07f / (0.2601f * 0.2601f);
          transform().SetPosition({w.point.x + w.normal.x * s, now.y, w.point.z + w.normal.z * s});
        } else if ((SamePosition(now, lastPos) && engine::RotationsEqual(transform().rotation(), lastRot2)) ||
                   noCollisionTimer < 2) {
          // With no wall found ahead, a hundredth of a unit backwards is enough to break the
          // contact.
          transform().SetPosition(now - F / 100.0f);
        }
      }
    }
    // Stored after the correction, so the next step compares against where the body was really
    // put.
    lastPos = Position();
  }
  lastRot2 = transform().rotation();
}

// Runs in each climbing step. The jump part needs a press and an attached or turning character,
// while PushOffWall is called regardless, because the push lasts for many steps after a release.
void RunS2PlayerController::JumpOffOfClimb() {
  if ((currentlyClimbingWall || turnBack || back2) && JumpDownForStep()) {
    moveDirection = swimDirection = Vector3(0);
    swimmingMovementSpeed = 0;
    swimmingMovementTransferred = true;
    jumpedOffClimbableObjectTimer = 0;
    // Must come before the push direction is computed, since that uses the facing. A half-finished
    // turn would otherwise push off at an angle.
    if (turnBack || back2) transform().SetRotation(backRotation);
    // A turn ended by a jump starts the next one from zero.
    turnBackTimer = 0;
    inMidAirFromJump = false;
    currentJumpNumber = totalJumpNumber;
    inMidAirFromWallJump = false;
    moveSpeed = 0;
    turnBack = false;
    jumpedOffClimbableObjectDirection = -Forward() * distanceToPushOffAfterLettingGo2;
    back2 = false;
    // A climbing character may have no floor below it, so the grounded and jump flags are set by
    // hand before Jump runs.
    grounded.currentlyGrounded = true;
    jumpPressed = false;
    jumpPossible = true;
    doubleJumpPossible = true;
    Jump();
    ReleaseClimb();
  }
  PushOffWall();
}

// The timer gains a fixed 0.02 per call, so the push lasts about fifteen steps after something
// sets it to zero. ContactObject refuses to attach until the timer reaches 0.3, which keeps the
// character from grabbing the same surface during the push.
void RunS2PlayerController::PushOffWall() {
  const float dt = engine::Time::deltaTime();
  jumpedOffClimbableObjectTimer += 0.02f;
  if (jumpedOffClimbableObjectTimer < 0.3f) {
    if (currentlyClimbingWall) ReleaseClimb();
    jumpedOffClimbableObjectDirection = engine::Slerp(jumpedOffClimbableObjectDirection, Vector3(0), dt * 8);
    MoveBodyBy(jumpedOffClimbableObjectDirection);
  }
}

// Must run before PullingUpClimbableObject: if one of these checks ends the climb, the pull-up
// flags are cleared here and no pull-up step follows.
void RunS2PlayerController::ClimbableObjectEdgeDetection() {
  SnapToCenter();
  TurnToGrabLadder();
  CheckClimbableEdges();
  if (!currentlyClimbingWall) {
    climbDirection = Vector3(0);
    pullUpLocationAcquired = movingToPullUpLocation = pullingUp = false;
  }
}

// Draws the body towards centerPoint for a limited time after a grab or during a ledge turn. The
// timer grows by 0.02 per step and the movement stops at 0.6, so about thirty steps are available.
void RunS2PlayerController::SnapToCenter() {
  if (snapToCenterOfObject2 && (turnBack || back2)) snappingToCenter = true;
  bool move = true;
  if (turnBack) {
    if (currentlyClimbingWall || wallIsClimbable) snapTimer += 0.02f;
    // The first part of a turn passes without snapping, until its own timer reaches 0.1.
    move = turnBackTimer >= 0.1f;
  } else if ((currentlyClimbingWall && !pullingUp) || back2) {
    snapTimer += 0.02f;
  } else {
    // Off the surface, and during a pull-up, the timer returns to zero so that the next snap gets
    // its full time.
    snapTimer = 0;
    snappingToCenter = false;
    return;
  }
  if (move && snappingToCenter && snapTimer < 0.6f) MoveBodyBy(centerPoint * ((turnBack || back2) ? 13.0f : 15.0f));
}

void RunS2PlayerController::GiveUpPullUp() {
  pullingUp = movingToPullUpLocation = pullUpLocationAcquired = false;
  pullUpRefused = true;
  pullUpStalledSteps = 0;
  // Held where it stopped, still attached: the height hold measures afresh from here.
  lastYPosOnWall = 0;
  climbingHeight = Position().y;
}

// Lifts the body over the top in two phases: straight up until it is just above the found edge,
// then forwards onto it. Only the end of the second phase releases the climb; giving up leaves the
// character attached.
void RunS2PlayerController::PullingUpClimbableObject() {
  if (!pullingUp) {
    pullingUpTimer = 0;
    pullUpStalledSteps = 0;
    return;
  }
  // Pressing down calls the pull-up off: the character climbs on from where it hangs.
  if (input_.AxisRaw("Vertical") < 0) {
    GiveUpPullUp();
    return;
  }
  // Read before the timer grows. On this step lastPullUpHeight still belongs to an earlier
  // pull-up, so the stall test must be skipped.
  const bool firstStep = pullingUpTimer == 0;
  pullingUpTimer += 0.02f;
  const Vector3 U = Up(), F = Forward();
  if (pullUpLocationAcquired) {
    const Vector3 P = Position();
    // The line falls steeply from 2.5 above and 0.8 ahead to find the top surface. The flag is
    // cleared afterwards, so the probe is made once per located edge, and a miss keeps the earlier
    // hitPoint.
    const ProbeHit top = probes().Linecast(P + U * 2.5f + F / 1.25f + pullUpLocationForward2,
                                           P + U * 0.8f + F / 1.75f + pullUpLocationForward2, noWaterCollisionLayers);
    if (top.hit) hitPoint = top.point;
    pullUpLocationAcquired = false;
  }
  // The limit follows the speed setting: a pullUpSpeed of 4 allows one second, or about fifty
  // steps.
  const bool overTime = pullingUpTimer > std::abs(pullUpSpeed * 0.25f) && onWallLastUpdate;
  if (movingToPullUpLocation) {
    const Vector3 P = Position();
    // Something overhead (a ceiling over the top, a beam the body cannot pass) keeps the
    // body from rising: after a few steps without a quarter of the intended rise, or at
    // the time limit still below the target, the pull-up is given up instead of carried
    // into the forward phase, which would let go of the surface in mid-air.
    if (!firstStep) {
      const float expected = std::abs(pullUpSpeed) * engine::Time::deltaTime();
      // At speed 4 and a step of 0.02 the intended rise is 0.08, so a gain below 0.02 counts as
      // stalled. One good step sets the count back to zero.
      pullUpStalledSteps = P.y - lastPullUpHeight < expected * 0.25f ? pullUpStalledSteps + 1 : 0;
    }
    lastPullUpHeight = P.y;
    // Uses the body's own x and z, which makes this phase purely vertical.
    const Vector3 target(P.x, hitPoint.y + U.y / 10, P.z);
    if (pullUpStalledSteps >= kPullUpStallSteps || (overTime && engine::Distance(P, target) > 0.2f)) {
      GiveUpPullUp();
      return;
    }
    movementVector = engine::Normalized(target - P) * pullUpSpeed;  // zero when already there
    MoveBodyBy(movementVector);
    if (engine::Distance(Position(), target) <= 0.2f || overTime) movingToPullUpLocation = false;
  }
  // A separate test rather than an else, so the forward phase begins in the same step in which the
  // rise ends.
  if (!movingToPullUpLocation) {
    // Pitch and roll are removed first, because the target below is placed along the forward
    // direction.
    transform().SetEulerAngles({0, transform().eulerAngles().y, 0});
    const Vector3 target = hitPoint + Forward() / 10.0f;
    movementVector = engine::Normalized(target - Position()) * pullUpSpeed;
    MoveBodyBy(movementVector);
    if (engine::Distance(Position(), target) <= 0.2f || overTime) {
      movingToPullUpLocation = false;
      ReleaseClimb();
      // ContactObject attaches only while this is set, so touching the edge just climbed does not
      // grab it again at once.
      wallIsClimbable = false;
      pullingUp = false;
    }
  }
}

}  // namespace character_kit
