// Moving a swimmer: input weights, steering by pitch and yaw, thrust along the
// body's up axis, floating at the surface, walking out, the move of either
// body kind with its collision guard, and the swim animation.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Turns input into a swimmer's heading and thrust, moves the body and drives the swim animation.
// Axis weights and button state feed the pitch and yaw, which are limited and applied as a
// rotation; thrust then follows the rotated body's up axis, and the move and the animation come
// last. The stages communicate through members such as yDeg, swimDirection and swimButtonPressed,
// so they depend on running in that order. Surface state found while computing thrust is read
// again by the earlier stages on the next pass.
float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); }
}  // namespace

// Only one turn is corrected before clamping: -400 becomes -40, but 800 becomes 440 and is then
// cut to max.
float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Clamp(angle, min, max);
}

// The two flags form a column from 0 to 3, and any facing other than 1 picks the second row. The
// tiny offsets choose the turning side: in column 0 with xLock, 0.001 to 179.999 passes through
// 90, while column 1 goes between 359.999 and 180.001 through 270.
float SideScrollSwimYaw(bool xLock, float facing, bool rotateInwards, bool flipAxisRotation) {
  const int column = (rotateInwards ? 1 : 0) + (flipAxisRotation ? 2 : 0);
  static constexpr float kX[2][4] = {{0.001f, 359.999f, 180.001f, 539.999f}, {179.999f, 180.001f, 359.999f, 360.001f}};
  static constexpr float kZ[2][4] = {{89.999f, 90.001f, 269.999f, 270.001f}, {-89.999f, 269.001f, 90.001f, 449.001f}};
  const int row = facing == 1 ? 0 : 1;
  return xLock ? kX[row][column] : kZ[row][column];
}

// A smaller yDeg is more upright: at 0 the body's up axis points up, at 90 it lies level.
bool RunS2PlayerController::AtJumpOutPose() const { return atJumpHeight && yDeg < swimming.angleNeededToJumpOut; }

void RunS2PlayerController::Swim2() {
  // This latches: losing atJumpHeight alone does not clear it. It ends when the pitch reaches the
  // limit, the swimmer leaves the water, or the probe down to the feet finds none.
  if (atJumpHeight && yDeg < swimming.angleNeededToJumpOut) stillAtTop = true;
  if (stillAtTop) {
    const float head = currentHeadPosition, feet = currentFeetPosition;
    if (yDeg >= swimming.angleNeededToJumpOut || !inWater || !FindsWater(Vertical((head + feet) / 2 + 0.5f, feet)))
      stillAtTop = false;
  }
  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  const bool vPositiveBefore = vPositive;
  if (H > 0) hPositive = true;
  if (H < 0) hPositive = false;
  // This compares V with its sign before this call, so in the call where V reverses, the
  // horizontal weight is not matched.
  const bool matched = H != 0 && V != 0 && ((H > 0) == hPositive) && ((V > 0) == vPositiveBefore);
  float s = hPositive ? 1.0f : -1.0f;
  // The axes share the weight: H=1, V=0 gives hAxis 1 and hAxis2 1. H=1, V=1 gives hAxis 0.5, and
  // hAxis2 is 0.5 if matched, otherwise 0.
  hAxis = s * (std::fabs(H) - std::fabs(V) + 1) * 0.5f;
  hAxis2 = hAxis == 0 ? 0.0f : 2 * hAxis - s;
  if (matched)
    hAxis2 = hAxis;
  else if (hAxis2 * s < 0)
    hAxis2 = 0;
  if (V > 0) vPositive = true;
  if (V < 0) vPositive = false;
  // vPositive is already updated here, so two non-zero axes always match, unlike in the horizontal
  // case.
  const bool matchedV = H != 0 && V != 0 && ((H > 0) == hPositive) && ((V > 0) == vPositive);
  s = vPositive ? 1.0f : -1.0f;
  vAxis = s * (std::fabs(V) - std::fabs(H) + 1) * 0.5f;
  vAxis2 = vAxis == 0 ? 0.0f : 2 * vAxis - s;
  if (matchedV)
    vAxis2 = vAxis;
  else if (vAxis2 * s < 0)
    vAxis2 = 0;
}

void RunS2PlayerController::Swim3() {
  const auto& sw = swimming;
  const bool held = input_.Button("Jump");
  if (!held) heldSwimButtonOnEnter = false;
  // A button already held on reaching the pose does not count; it must be released there once
  // before a press registers.
  if (AtJumpOutPose()) {
    if (!held) {
      canPressSwimButton = true;
      swimButtonPressed = false;
    } else if (canPressSwimButton) {
      swimButtonPressed = true;
      outOfWaterTimer = 0;
    } else {
      swimButtonPressed = false;
    }
  } else {
    canPressSwimButton = swimButtonPressed = false;
  }
  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  // The kit's follow camera is not part of this build, so the camera steering
  // applies exactly in first person with camera turning.
  const bool cameraSteers = inFirstPersonMode && movement.firstPerson.onlyRotateWithCamera;
  if (!cameraSteers) {
    // The step is per call, not per second: full input at a rotation speed of 10 turns xDeg by 3
    // degrees.
    xDeg += (sw.invertXRotation ? -1 : 1) * H * sw.swimRotationSpeed * 0.3f;
    yDeg += (sw.invertYRotation ? -1 : 1) * V * sw.swimRotationSpeed * 0.2f;
    rotDiff = horizontalRotValue = verticalRotValue = cameraYDeg = cameraYDeg2 = 0;
    return;
  }
  const float dt = engine::Time::deltaTime();
  const auto& fp = sw.firstPerson;
  if ((hAxis2 != 0 || vAxis2 != 0) && fp.allowShiftingWithJoystick) {
    // Clamping to 89.99 keeps the value under the 90 tested here; at exactly 90 the offset could
    // no longer be steered back.
    if (std::fabs(horizontalRotValue) < 90) {
      horizontalRotValue += (sw.invertXRotation ? -1 : 1) * hAxis2 * fp.joystickMovementSpeed * 0.6f;
      horizontalRotValue = engine::Clamp(horizontalRotValue, -89.99f, 89.99f);
    }
    if (std::fabs(verticalRotValue) < 180) {
      verticalRotValue += (sw.invertYRotation ? -1 : 1) * vAxis2 * fp.joystickMovementSpeed * 0.4f;
      verticalRotValue = engine::Clamp(verticalRotValue, -89.99f, 89.99f);
    }
  } else {
    horizontalRotValue = LerpClamped(horizontalRotValue, 0, fp.joystickDecelerationSpeed * dt);
    verticalRotValue = LerpClamped(verticalRotValue, 0, fp.joystickDecelerationSpeed * dt);
  }
  if (verticalRotValue >= 180) verticalRotValue = 360 - verticalRotValue;
  float camX = playerCamera ? playerCamera->eulerAngles().x : 0.0f;
  // Makes the camera pitch signed, so 350 becomes -10 and joystick offsets add without a jump at
  // zero.
  if (camX >= 180) camX -= 360;
  cameraYDeg = camX;
  if (!(inFirstPersonMode && !fp.allowMovement)) {
    xDeg = CameraYaw() + horizontalRotValue;
    yDeg = cameraYDeg + verticalRotValue;
  }
}

void RunS2PlayerController::Swim4() {
  const auto& sw = swimming;
  const float dt = engine::Time::deltaTime();
  const float V = input_.Axis("Vertical");
  if (V != 0) {
    // The names run opposite to the bounds: yRotMinLimit is the upper one. Settings of -80 and 80
    // give 160 and 0, so the pitch may range from 0 to 160.
    yRotMinLimit = 80.0f - sw.ySwimmingRotationMinLimit;
    yRotMaxLimit = 80.0f - sw.ySwimmingRotationMaxLimit;
  } else {
    const float b = 80.0f - sw.yIdleRotationMinLimit, a = 80.0f - sw.yIdleRotationMaxLimit;
    // Outside the idle range the limit eases inward, drawing the swimmer back gradually; inside it
    // the limit can snap without moving the body.
    yRotMinLimit = yDeg > b ? LerpClamped(yRotMinLimit, b, dt * 3) : b;
    yRotMaxLimit = yDeg < a ? LerpClamped(yRotMaxLimit, a, dt * 3) : a;
  }
  // Folds the pitch back below a half turn before clamping, so 190 becomes 170.
  if (yDeg >= 180) yDeg = 360 - yDeg;
  yDeg = ClampAngle(yDeg, yRotMaxLimit, yRotMinLimit);
  canJumpOut = yDeg < sw.angleNeededToJumpOut && swimButtonPressed;
  if (canJumpOut) outOfWaterTimer = 0;

  const auto& ss = movement.sideScrolling;
  float yaw = xDeg;
  // Side-scroll yaw applies only with exactly one axis locked; with both or neither, xDeg is used
  // as it is.
  if (ss.lockMovementOnXAxis != ss.lockMovementOnZAxis) {
    const bool xLock = ss.lockMovementOnXAxis;
    // Facing changes once per push. It rearms when the horizontal weight is within 0.25 and the
    // vertical within 0.5, so wavering input cannot flip the swimmer repeatedly.
    if (axisNotPushedLeftOrRight) {
      if (hAxis2 > 0.25f) swimHorizontalValue = horizontalValue = xLock ? -1.0f : 1.0f;
      if (hAxis2 < -0.25f) swimHorizontalValue = horizontalValue = xLock ? 1.0f : -1.0f;
    }
    if (std::fabs(hAxis2) > 0.25f)
      axisNotPushedLeftOrRight = false;
    else if (std::fabs(vAxis2) <= 0.5f)
      axisNotPushedLeftOrRight = true;
    if (swimHorizontalValue == 1 || swimHorizontalValue == -1) {
      const float target = SideScrollSwimYaw(xLock, swimHorizontalValue, ss.rotateInwards, ss.flipAxisRotation);
      // The short way round: a plain interpolation across 360 would spin the swimmer a whole turn.
      xDeg2 = engine::LerpAngle(xDeg2, target, engine::Clamp01(sw.swimRotationSpeed * dt));
    }
    yaw = xDeg2;
  }
  swimRotation = engine::Euler(yDeg, yaw, 0);
  // While inWaterTimer is below 5 the body blends from its entry pose, covering 30% of the
  // remaining turn in a 0.02 second step.
  if (inWaterTimer < 5)
    transform().SetLocalRotation(engine::Slerp(transform().localRotation(), swimRotation, engine::Clamp01(dt * 15)));
  else
    transform().SetLocalRotation(swimRotation);
}

void RunS2PlayerController::Swim5() {
  const auto& sw = swimming;
  const float dt = engine::Time::deltaTime();
  const bool held = input_.Button("Jump");
  swimmingMovementSpeed = held ? LerpClamped(swimmingMovementSpeed, sw.swimMovementSpeed, sw.accelerationRate * dt)
                               : LerpClamped(swimmingMovementSpeed, 0, sw.decelerationRate * dt);
  const Vector3 u = Up();
  if (inFirstPersonMode && !sw.firstPerson.allowMovement)
    swimDirection = engine::Lerp(swimDirection, Vector3(0), dt * 3);
  else if (AtJumpOutPose() || stillAtTop)
    swimDirection = Vector3(u.x, 0, u.z) * swimmingMovementSpeed;
  else
    swimDirection = u * swimmingMovementSpeed;

  const float jo = jumpOutHeight2;
  bool haveEnds = true;
  float head = 0, feet = 0;
  if (MoverInUse()) {
    head = currentHeadPosition;
    feet = currentFeetPosition;
  } else if (rigidBody) {
    head = rbHeadPositionInWater2;
    feet = rbFeetPositionInWater2;
  } else {
    haveEnds = false;
  }
  const Vector3 P = Position();
  bool surfaceFound = false;
  if (haveEnds) {
    const ProbeHit surface = Vertical(jo + (head - feet) + (head + feet) / 2, feet + jo);
    if (FindsWater(surface)) {
      surfaceFound = true;
      // The resting height for the body's position. With head 10, feet and position 8, jo 0.5 and
      // the surface at 10, it is 0.5 + 10 - 2 + 0 + 0.5 = 9. When no surface is found, this height
      // and reachedTopOfWater keep their last values.
      inWaterPosY = jo + surface.point.y - (head - feet) + (P.y - feet) / 1.75f + 0.5f;
      reachedTopOfWater = true;
    } else {
      atJumpHeight = false;
    }
  }
  lastSurfaceFound = surfaceFound;
  // Walking out takes a recent collision and some height above the resting level: 0.27 when
  // walkOutHeight is 1. The return keeps the floating code from pulling the body back down.
  if (reachedTopOfWater && P.y >= inWaterPosY + sw.walkOutHeight / 10 + 0.17f && noCollisionTimer < 5 && inWater) {
    WalkOutOfWater();
    return;
  }
  // Below the resting height with a pitch under 92.55 neither branch runs, so atJumpHeight keeps
  // its value.
  if (reachedTopOfWater && P.y >= inWaterPosY && yDeg < 92.55f) atJumpHeight = true;
  else if (yDeg >= 92.55f) atJumpHeight = false;
  const bool resting = reachedTopOfWater && inWaterPosY <= P.y + 0.01f && !held;
  // Snaps only when at least 0.1 off, and not while noCollisionTimer is below 5, since setting the
  // position directly ignores geometry in the way.
  if ((atJumpHeight || resting) && std::fabs(inWaterPosY - P.y) >= 0.1f && noCollisionTimer >= 5)
    transform().SetPosition({P.x, inWaterPosY, P.z});
  if (atJumpHeight || resting || stillAtTop) swimDirection.y = 0;
  // Motion carried in from before fades out rather than stopping dead.
  moveDirection = engine::Lerp(moveDirection, Vector3(0), dt * 6);
  if (atJumpHeight) moveDirection.y = 0;
}

// Resets swim, climb and jump state together so ground movement starts as if the character had
// just landed.
void RunS2PlayerController::WalkOutOfWater() {
  inWater = false;
  outOfWaterTimer = 0;
  CheckForCharacterController();
  // A body pitched past level is brought back to 90, keeping its yaw, before it leaves the water.
  if (yDeg >= 92.55f) {
    const Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({90, e.y, e.z});
  }
  swimmingMovementSpeed = 0;
  swimmingMovementTransferred = true;
  grounded.currentlyGrounded = true;
  inMidAirFromWallJump = turnBack = back2 = false;
  ReleaseClimb();
  jumpPressed = submergedEnough = submergedOnceAlready = inMidAirFromJump = jumpEnabled = jumpPossible = false;
  swimDirection.y = 0;
  doubleJumpPossible = true;
  currentJumpNumber = totalJumpNumber;
  groundedAfterSwimming = true;
}

void RunS2PlayerController::Swim6() {
  const float dt = engine::Time::deltaTime();
  const Vector3 P = Position();
  Vector3 drift = (!swimButtonPressed && submergedEnough) ? swimming.idleFloatingDirection : Vector3(0);
  // Upward drift stops at the surface; otherwise an idle swimmer would keep rising above the
  // resting height.
  if (swimming.idleFloatingDirection.y > 0 && (atJumpHeight || (P.y + 0.01f >= inWaterPosY && lastSurfaceFound)))
    drift.y = 0;
  if (MoverInUse()) {
    characterController->Move(swimDirection * dt);
    characterController->Move(drift * dt);
    characterController->Move(moveDirection * 0.8f * dt);
    return;
  }
  if (!rigidBody) return;
  // Leftover physics velocity would add to the placement below, so it is cleared on each call.
  rigidBody->SetVelocity(Vector3(0));
  rigidBody->MovePosition(P + ClipSwimMotion((swimDirection + drift + moveDirection * 0.8f) * dt));
  // Keep the body out of geometry: a line through its own axis that hits puts it back.
  auto* col = GetComponent<engine::Collider>();
  if (!col) return;
  const Vector3 c = col->bounds().center, u = Up();
  // Stays negative for an unsupported shape, in which case the end points are left as they were.
  float half = -1;
  if (MoverInUse()) half = characterController->height() / 2;
  else if (auto* cap = GetComponent<engine::CapsuleCollider>()) half = cap->height() / 2;
  else if (auto* sph = GetComponent<engine::SphereCollider>()) half = sph->radius();
  else if (auto* box = GetComponent<engine::BoxCollider>()) half = box->size().y / 2;
  if (half >= 0) {
    colliderBottom = c - u * half;
    colliderTop = c + u * half;
  }
  auto along = [&](float t) { return colliderBottom + (colliderTop - colliderBottom) * t; };
  // For a body 2 units tall, the first line spans -0.8 to 0.8 from the centre and the second -0.7
  // to 0.7. A clear first line saves the pose; a hit on both restores it. A hit on the first alone
  // does neither, so a grazing pose is never saved.
  if (!probes().Linecast(along(0.1f), along(0.9f), collisionLayers).hit) {
    lastPosBeforeCollision = Position();
    lastRotBeforeCollision = transform().eulerAngles();
  } else if (probes().Linecast(along(0.15f), along(0.85f), collisionLayers).hit) {
    transform().SetPosition(lastPosBeforeCollision);
    const Vector3 e = transform().eulerAngles();
    // The current yaw is kept so that the swimmer can still turn away from the obstacle.
    transform().SetEulerAngles({lastRotBeforeCollision.x, e.y, lastRotBeforeCollision.z});
    swimRotation = transform().rotation();
  }
}

Vector3 RunS2PlayerController::ClipSwimMotion(const Vector3& motion) {
  // The body is placed, not swept: a swimmer heading into the pool floor would
  // pass through it step by step, and the axis guard below cannot see a floor
  // its axis has already entered. Stop the move short of what lies ahead of
  // the body's ends and middle.
  const float len = engine::Magnitude(motion);
  auto* col = GetComponent<engine::Collider>();
  // A near-zero motion has no direction to divide out, and without a collider there is nothing to
  // measure from.
  if (len < 1e-6f || !col) return motion;
  const Vector3 dir = motion / len;
  const engine::Bounds b = col->bounds();
  float radius = 0.5f;
  if (auto* cap = GetComponent<engine::CapsuleCollider>()) radius = cap->radius();
  const Vector3 c = b.center, u = Up();
  // Puts the outer probes at the centres of the capsule's round ends: half length 1 less radius
  // 0.5 gives 0.5. It relies on end points measured by an earlier call.
  const float reach = std::max(0.0f, engine::Magnitude(colliderTop - colliderBottom) / 2 - radius);
  float allowed = len;
  for (const Vector3& from : {c, c + u * reach, c - u * reach}) {
    const ProbeHit h = probes().Linecast(from, from + dir * (len + radius), noWaterCollisionLayers);
    // The shortest clearance wins. With radius 0.5, a wall 0.55 ahead cuts a step of 0.1 to 0.05;
    // one nearer than the radius gives 0, never a backward move. Triggers do not block.
    if (h.hit && !h.isTrigger) allowed = std::min(allowed, std::max(0.0f, engine::Distance(from, h.point) - radius));
  }
  return dir * allowed;
}

void RunS2PlayerController::Swim7() {
  if (!AnimatorReady()) return;
  engine::Animator& a = *animator;
  const float dt = engine::Time::deltaTime();
  if (!a.GetCurrentAnimatorStateInfo(0).IsName("Swimming")) CrossFade("Swimming", 0, -1, 0);
  const bool held = input_.Button("Jump");
  if (!held) {
    a.SetSpeed(1);
    // Releasing the button rearms both flags, so the next press starts a new stroke.
    donePulling = justSwitchedToSwimming = false;
    swimState = LerpClamped(swimState, 0, dt * 6);
  } else if (outOfWaterTimer > 0) {
    // When the button was already down on entering the water, the stroke is skipped and swimState
    // goes straight to 2. Clearing the flag makes this happen once.
    if (heldSwimButtonOnEnter) {
      donePulling = justSwitchedToSwimming = true;
      swimState = 2;
      CrossFade("Swimming", 0, -1, 1);
      a.SetSpeed(1);
      heldSwimButtonOnEnter = false;
    }
    // A press from below 1 jumps to 1 and marks the pull as done. A press before swimState has
    // decayed that far, say at 1.8, takes the other branch and eases down to 1 first.
    if (swimState < 1) {
      a.SetSpeed(1);
      if (!donePulling) {
        CrossFade("Swimming", 0, -1, 0);
        swimState = 1;
      }
      donePulling = true;
    } else {
      if (!justSwitchedToSwimming) {
        CrossFade("Swimming", 0, -1, 0);
        // The slow speed lasts only while donePulling is false; otherwise the check below restores
        // 1 in the same call.
        a.SetSpeed(0.1f);
        justSwitchedToSwimming = true;
      }
      if (donePulling) {
        a.SetSpeed(1);
      } else {
        if (swimState < 2) swimState = LerpClamped(swimState, 1, dt * 8);
        if (std::fabs(swimState - 1) < 0.1f) {
          CrossFade("Swimming", 0, -1, 0);
          a.SetSpeed(1);
          donePulling = true;
        }
      }
      // swimState moves on towards 2 only after the clip has played through once.
      if (a.GetCurrentAnimatorStateInfo(0).normalizedTime >= 1 && donePulling) {
        swimState = LerpClamped(swimState, 2, dt * 6);
        a.SetSpeed(1);
      }
    }
  }
  if (a.HasParameter("swimState")) a.SetFloat("swimState", swimState);
}

}  // namespace character_kit
