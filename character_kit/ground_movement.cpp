// Input direction, turning, speed, the ground and air velocity, gravity and
// the final move of either body kind, and the crouch collider.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// The clamp keeps a long frame from overshooting: with t = dt * 8 and dt 0.2, t would be 1.6, and
// the clamp makes the result land on b.
float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); }

// A sphere or a box seen as a collider with a centre and a height (the radius, the size along y).
struct SphereHeight {
  // Held by reference, so a resize through the adapter changes the body's own collider; the
  // adapter must not outlive it.
  engine::SphereCollider& c;
  Vector3 center() const { return c.center(); }
  void SetCenter(const Vector3& v) { c.SetCenter(v); }
  float height() const { return c.radius(); }
  void SetHeight(float h) { c.SetRadius(h); }
  engine::Bounds bounds() const { return c.bounds(); }
};
struct BoxHeight {
  engine::BoxCollider& c;
  Vector3 center() const { return c.center(); }
  void SetCenter(const Vector3& v) { c.SetCenter(v); }
  float height() const { return c.size().y; }
  // SetSize takes the whole size, so width and depth are read back and passed on unchanged.
  void SetHeight(float h) { c.SetSize({c.size().x, h, c.size().z}); }
  engine::Bounds bounds() const { return c.bounds(); }
};
}  // namespace

// The standing size is recorded on calls without crouching, and the crouched size is derived from
// that record instead of the current size, so repeated calls cannot shrink the collider further. A
// standing height of 2 with a multiple of 0.5 gives 1.
void RunS2PlayerController::ChangeColliderHeightForCrouch() {
  const Vector3 P = Position();
  canCrouchToAction = crouching ? HeadRoomClear() : true;
  const float k = movement.crouching.crouchColliderHeightMultiple;
  // The mover and a capsule collider resize alike: centre height and height.
  auto resize = [&](auto& col) {
    if (crouching) {
      // The flag limits the shrink to the first crouching call and tells the standing branch below
      // that there is a size to restore.
      if (!colliderAdjusted) {
        Vector3 c = col.center();
        c.y = standingCenterY * k;
        col.SetCenter(c);
        col.SetHeight(standingHeight * k);
        colliderAdjusted = true;
      }
      return;
    }
    // Restoring has to come before the recording below; otherwise the crouched size would be
    // stored as the standing one.
    if (colliderAdjusted) {
      Vector3 c = col.center();
      c.y = standingCenterY;
      col.SetCenter(c);
      col.SetHeight(standingHeight);
    }
    colliderAdjusted = false;
    standingCenterY = col.center().y;
    standingHeight = col.height();
    feetPosition = col.bounds().min();
    headPosition = col.bounds().max();
    oldYPos = P.y;
  };
  if (MoverInUse()) {
    resize(*characterController);
  } else if (rigidBody) {
    // The first of a capsule, a sphere or a box: its centre height and its height (radius, size y).
    if (auto* cap = GetComponent<engine::CapsuleCollider>()) {
      resize(*cap);
    } else if (auto* sph = GetComponent<engine::SphereCollider>()) {
      SphereHeight adapter{*sph};
      resize(adapter);
    } else if (auto* box = GetComponent<engine::BoxCollider>()) {
      BoxHeight adapter{*box};
      resize(adapter);
    }
  }
  // While crouching, the recorded bounds stay frozen and are shifted by the body's change in
  // height: feet recorded at 0 with oldYPos 1 give 2 once P.y is 3. The head value therefore
  // remains that of the standing body.
  feetPositionNew = feetPosition.y + (P.y - oldYPos);
  headPositionNew = headPosition.y + (P.y - oldYPos);
}

void RunS2PlayerController::GettingRotationDirection() {
  directionVector = Vector3(input_.Axis("Horizontal"), 0, input_.Axis("Vertical"));
  const float len = engine::Magnitude(directionVector);
  // The length is capped at 1 and then squared, which softens small stick movements: 0.5 becomes
  // 0.25, while a diagonal (1, 1) of length 1.41 becomes 1. A zero vector is left alone, as it
  // cannot be divided by its length.
  if (len > 0) {
    const float m = std::min(1.0f, len);
    directionVector = directionVector / len * (m * m);
  }
}

// Switches gravity off during the special states and back on afterwards, but just for a body that
// had it before: rbUsesGravity remembers that, and canChangeRbGravity makes the restore happen
// once.
void RunS2PlayerController::CheckRBForUseGravity() {
  if (!rigidBody) return;
  const bool special = currentlyOnWall || currentlyClimbingWall || turnBack || back2 || inWater;
  if (rigidBody->useGravity() && !special) rbUsesGravity = true;
  if (special) {
    canChangeRbGravity = true;
    rigidBody->SetUseGravity(false);
  } else if (rbUsesGravity && canChangeRbGravity) {
    rigidBody->SetUseGravity(true);
    canChangeRbGravity = false;
  }
  // This must follow the restore above. On the first normal call after a special state gravity is
  // still off, and clearing the flag earlier would lose the memory that it has to come back.
  if (!rigidBody->useGravity() && !special) rbUsesGravity = false;
}

namespace {
// The thousandths keep the two facings slightly more or less than half a turn apart, which decides
// the side the shorter turn passes through. From 0.001 to 179.999 it is 179.998 degrees by way of
// 90; from -0.001 to 180.001 that way would be 180.002, so the shorter turn goes by way of -90.
float LockedYaw(bool xLock, bool facingPlus, bool flip, bool inwards) {
  if (xLock) {
    if (facingPlus) return flip ? (inwards ? 360.001f : 359.999f) : (inwards ? 180.001f : 179.999f);
    return flip ? (inwards ? 179.999f : 180.001f) : (inwards ? -0.001f : 0.001f);
  }
  if (facingPlus) return flip ? (inwards ? 270.001f : 269.999f) : (inwards ? 90.001f : 89.999f);
  return flip ? (inwards ? 89.999f : 90.001f) : (inwards ? -90.001f : -89.999f);
}
}  // namespace

// Facing is compared with exactly 1; another value, 0 included, counts as the opposite side.
float SideScrollYaw(bool xLock, float facing, bool flipAxisRotation, bool rotateInwards) {
  return LockedYaw(xLock, facing == 1, flipAxisRotation, rotateInwards);
}

void RunS2PlayerController::RotatePlayer() {
  const auto& ss = movement.sideScrolling;
  const bool xLock = ss.lockMovementOnXAxis, zLock = ss.lockMovementOnZAxis;
  // With both locks set this is false, so the body turns as freely as with none.
  const bool oneLock = xLock != zLock;
  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  const float dt = engine::Time::deltaTime();
  if ((engine::Magnitude(directionVector) > 0 || xLock || zLock) && !currentlyClimbingWall && !turnBack && !back2) {
    if (inMidAirFromWallJump || currentlyOnWall) {
      float y = transform().eulerAngles().y;
      // Wraps the yaw so that the left half is negative: 270 becomes -90, which the comparisons
      // with 0 and 90 below rely on.
      if (y > 180) y -= 360;
      if (oneLock && xLock) {
        if (y >= 90) {
          horizontalValue = -1;
          bodyRotation = ss.rotateInwards ? 180.001f : 179.999f;
        } else {
          horizontalValue = 1;
          bodyRotation = ss.rotateInwards ? -0.001f : 0.001f;
        }
      } else if (oneLock && zLock) {
        if (y >= 0) {
          horizontalValue = 1;
          bodyRotation = ss.rotateInwards ? 90.001f : 89.999f;
        } else {
          horizontalValue = -1;
          bodyRotation = ss.rotateInwards ? -90.001f : -89.999f;
        }
      }
    } else if (H > 0) {
      // Without horizontal input neither branch runs, and horizontalValue keeps the last side, so
      // a locked body goes on facing that way.
      horizontalValue = 1;
    } else if (H < 0) {
      horizontalValue = -1;
    }
    swimHorizontalValue = horizontalValue;
    if (!currentlyOnWall) {
      if (!oneLock) {
        // Input is measured clockwise from forward, in degrees: H 1 and V 0 give 90, to which the
        // camera's yaw is added. With both locks on and no input, atan2(0, 0) is 0 and the target
        // is the camera's yaw.
        bodyRotation = std::atan2(H, V) * 57.29578f + CameraYaw();
      } else {
        bodyRotation = LockedYaw(xLock, horizontalValue == 1, ss.flipAxisRotation, ss.rotateInwards);
      }
      const engine::Quaternion target = engine::Euler(0, bodyRotation, 0);
      float rate = 0;
      if (inMidAirFromWallJump) {
        rate = oneLock ? rotationSpeed2 * dt : rotationSpeed2 * wallJumping.rotationSpeedMultiple * dt;
      } else {
        // In these first-person cases the rate stays 0 and the body is not turned here, yet
        // bodyRotation has already been updated and GettingMovementDirection still steers by it.
        const bool backwards =
            movement.firstPerson.walkBackwardsWhenDownKeyIsPressed && V < 0 && H == 0 && inFirstPersonMode;
        const bool cameraTurns = movement.firstPerson.onlyRotateWithCamera && inFirstPersonMode;
        if (!backwards && !CameraParentIsBody() && !cameraTurns) rate = rotationSpeed2 * dt;
      }
      if (rate > 0) transform().SetRotation(engine::Slerp(transform().rotation(), target, engine::Clamp01(rate)));
      // The ramp grows by a fixed step per call, not by frame time: an acceleration2 of 10 adds
      // 0.1, so about ten calls lead to full speed. SettingPlayerSpeed multiplies the speed by it.
      if (accelerationRate < 1)
        accelerationRate += acceleration2 * 0.01f;
      else
        accelerationRate = 1;
    }
  } else {
    accelerationRate = 0;
  }
  // The snap to the camera's yaw waits until one call has completed with enabledLastUpdate set at
  // the end. It comes after the turning above, so it has the last word on the rotation.
  if (enabledLastUpdate && movement.firstPerson.onlyRotateWithCamera && inFirstPersonMode && !currentlyClimbingWall &&
      !turnBack && !back2 && !currentlyOnWall)
    transform().SetEulerAngles({0, CameraYaw(), 0});
  enabledLastUpdate = true;
}

void RunS2PlayerController::SettingPlayerSpeed() {
  const float dt = engine::Time::deltaTime();
  const auto& run = movement.running;
  // The same name is read as a button and as an axis, so a trigger that reports just an axis value
  // also counts as held.
  const bool runHeld = input_.Button(run.runInputButton) || input_.Axis(run.runInputButton) != 0;
  runSpeedMultiplier = (run.useRunningButton && runHeld) ? run.runSpeedMultiple : 1.0f;
  const float rh = std::fabs(input_.AxisRaw("Horizontal")), rv = std::fabs(input_.AxisRaw("Vertical"));
  // The two weights aim at a sum of 1, so a diagonal blends the side and forward speeds instead of
  // adding them: sideways alone aims at 1 and 0, both keys at 0.5 and 0.5.
  h = LerpClamped(h, (rh - rv + 1) * 0.5f, dt * 8);
  v = LerpClamped(v, (rv - rh + 1) * 0.5f, dt * 8);
  const float len = engine::Magnitude(directionVector);
  // Without input moveSpeed is left as it is here, because GettingMovementDirection slows it down
  // on the ground and clears it in the air.
  if (len != 0) {
    const auto& ss = movement.sideScrolling;
    float target;
    if (ss.lockMovementOnXAxis || ss.lockMovementOnZAxis)
      target = rh * ss.movementSpeedIfAxisLocked;
    else if (input_.Axis("Vertical") >= 0)
      target = h * sideSpeed2 + v * forwardSpeed2;
    else
      target = h * sideSpeed2 + v * backSpeed2;
    if (crouching) target *= movement.crouching.crouchMovementSpeedMultiple;
    target *= runSpeedMultiplier;
    // The result is stored back, so the next call starts from the value already scaled by input
    // and ramp. At full input and a full ramp, dt 0.025 moves a fifth of the way: from 0 towards 5
    // gives 1.
    moveSpeed = LerpClamped(moveSpeed, target, dt * 8) * len * accelerationRate;
  }
  if (AnimatorReady() && animator->HasParameter("speed")) animator->SetFloat("speed", moveSpeed);
  // Grows on each call until GettingMovementDirection sets it back to 0 on grounded input, so
  // braking gets harder the longer the input is released.
  decelerationRate += deceleration / 10;
  airSpeed = moveSpeed * midAirMovementSpeedMultiple2;
  // Friction makes the ground speed trail moveSpeed: friction 12 and dt 0.02 close 4 percent of
  // the difference per call. Zero friction follows at once, which also avoids a division by zero.
  moveSpeedAndFriction = movement.movementFriction > 0
                             ? LerpClamped(moveSpeedAndFriction, moveSpeed, 24 / movement.movementFriction * dt)
                             : moveSpeed;
}

void RunS2PlayerController::GettingMovementDirection() {
  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  const bool cameraTurn = movement.firstPerson.onlyRotateWithCamera && inFirstPersonMode;
  const bool facingForward =
      !(movement.firstPerson.walkBackwardsWhenDownKeyIsPressed && V < 0 && H == 0 && inFirstPersonMode) &&
      !CameraParentIsBody();
  const Vector3 euler = transform().eulerAngles();
  const Vector3 d = engine::Euler(euler.x, bodyRotation, euler.z) * engine::Vec3::forward;
  const Vector3 d0 = engine::Euler(0, bodyRotation, 0) * engine::Vec3::forward;
  // While noCollisionTimer is below 5 the grounded flag is enough; from 5 on, a short ray must
  // also find ground, so a stale flag alone does not select the ground movement.
  const bool onGround =
      grounded.currentlyGrounded &&
      (noCollisionTimer < 5 || probes().Raycast(pos, engine::Vec3::down, maxGroundedDistance2, noWaterCollisionLayers).hit);
  const float len = engine::Magnitude(directionVector);
  if (onGround) {
    // Clearing y on the ground stops the pull that ApplyGravity subtracts from piling up call
    // after call; a performed jump keeps its upward speed. The x and z set here are replaced
    // below.
    moveDirection = Vector3(H, jumpPerformed ? moveDirection.y : 0.0f, V);
    const Vector3 dir = cameraTurn ? d0 : (facingForward ? d : -d);
    if (len != 0) {
      decelerationRate = 0;
    } else if (moveSpeed > 0) {
      // The cut grows with decelerationRate: at rates of 0.1, 0.2 and 0.3 a speed of 10 falls to
      // 9, 7.2 and 5.04. From a rate of 1 on the result is zero or less and is set to 0.
      moveSpeed -= moveSpeed * decelerationRate;
      if (moveSpeed <= 0) moveSpeed = 0;
    }
    moveDirection.x = dir.x * moveSpeedAndFriction;
    moveDirection.z = dir.z * moveSpeedAndFriction;
    rotationSpeed2 = movement.rotationSpeed;
  } else {
    // In the air y is carried over, so that gravity can build up into a fall.
    moveDirection = Vector3(H, moveDirection.y, V);
    Vector3 dir(H, 0, V);
    if (len != 0) {
      dir = cameraTurn ? d0 : (facingForward ? Forward() : -Forward());
    } else {
      moveSpeed = 0;
    }
    moveDirection.x = dir.x * airSpeed;
    moveDirection.z = dir.z * airSpeed;
    // RotatePlayer reads rotationSpeed2, so a change between ground and air affects the next turn
    // made after this call.
    rotationSpeed2 = movement.rotationSpeed * movement.midAirRotationSpeedMultiple;
  }
}

void RunS2PlayerController::ApplyGravity() {
  const float dt = engine::Time::deltaTime();
  if (!(jumpPressed && grounded.currentlyGrounded) && !currentlyOnWall && !currentlyClimbingWall && !turnBack &&
      !back2)
    moveDirection.y -= gravity * dt;
  // The mover has its own planned speed capped, while a rigid body is judged by the velocity it
  // really has. With a limit of 20, a planned -21 becomes -20 for the mover.
  if (!rigidBody) {
    if (moveDirection.y <= -maxFallingSpeed2) moveDirection.y = -maxFallingSpeed2;
  } else if (rigidBody->velocity().y <= -maxFallingSpeed2) {
    moveDirection.y = -maxFallingSpeed2;
  }
  // Placed last so that it overrides the steps above: a blocked head ends the rise, and this
  // call's gravity step is dropped too.
  if (headHit) moveDirection.y = 0;
}

// Turns moveDirection, a velocity, into motion. The mover takes a displacement, hence the factor
// dt; a rigid body gets a velocity, a position step or a split of both, depending on its contacts.
void RunS2PlayerController::MovePlayer() {
  if (currentlyOnWall || currentlyClimbingWall) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 P = Position();
  const Vector3 f = Forward(), r = Right();
  const float R = maxGroundedRadius2;
  // Lengthens the lower probe ends on slopes, where the ground falls away from the outer probes:
  // 45 degrees gives a factor of 1.5.
  const float k = 1 + raycastSlopeAngle / 90;
  const int mask = noWaterCollisionLayers;
  const std::array<Vector3, 5> offsets{Vector3(0), -f * (R / 2), f * (R / 2), -r * (R / 2), r * (R / 2)};
  // All five probes must hit, so a body with one of them over an edge fails the test. The extended
  // form also starts from pos instead of the body position.
  auto probesHit = [&](bool extended) {
    for (const Vector3& o : offsets) {
      const ProbeHit p = extended ? probes().Linecast(pos + maxGroundedHeight2 + o, pos + maxGroundedDistanceDown * k + o, mask)
                                  : probes().Linecast(P + maxGroundedHeight2 + o, P + maxGroundedDistanceDown + o, mask);
      if (!p.hit) return false;
    }
    return true;
  };
  auto anyPlainHit = [&] {
    for (const Vector3& o : offsets)
      if (probes().Linecast(P + maxGroundedHeight2 + o, P + maxGroundedDistanceDown + o, mask).hit) return true;
    return false;
  };
  // The ground-stick press: the body's gap above the ground stands in for its
  // world height, which would turn every raised floor into a push.
  auto stickPress = [&](const ProbeHit& ground) { moveDirection.y += GroundGap(ground) - ground.normal.y; };

  if (MoverInUse()) {
    engine::CharacterController& cc = *characterController;
    float gap = 0;
    if (grounded.currentlyGrounded && moveDirection.y >= 0 && (noCollisionTimer > 5 || uphill) && !sliding &&
        !jumpPerformed) {
      hit = probes().Raycast(pos, engine::Vec3::down, 1, mask);
      if (hit.hit && SlopeAngle(hit.normal) <= slopeLimit) {
        stickPress(hit);
        gap = GroundGap(hit);
      }
    }
    // The five probes run last, after the cheap tests have passed.
    const bool firm = noCollisionTimer < 5 && grounded.currentlyGrounded && probesHit(true);
    bool plain = false;
    if (!firm) {
      // A plain move leaves the gap out. It applies off firm ground when the body neither slides
      // nor sits in a valley, or when no probe finds ground and noCollisionTimer has reached 5.
      if (!(SlideCondition() || inBetweenSlidableSurfaces)) {
        plain = true;
      } else if (!anyPlainHit() && noCollisionTimer >= 5) {
        plain = true;
      }
    }
    if (!plain && ((grounded.currentlyGrounded && !inMidAirFromJump && !inMidAirFromWallJump) || SlideCondition() ||
                   inBetweenSlidableSurfaces) &&
        moveDirection.y > gap) {
      cc.Move(Vector3(moveDirection.x * dt, (moveDirection.y + gap) * dt, moveDirection.z * dt));
    } else {
      cc.Move(moveDirection * dt);
    }
  } else if (rigidBody) {
    engine::Rigidbody& rb = *rigidBody;
    const Vector3 vel = rb.velocity();
    ProbeHit ground;
    if (grounded.currentlyGrounded && std::fabs(vel.y) > 1 && moveDirection.y >= 0 && (noCollisionTimer > 5 || uphill) &&
        !sliding && !jumpPerformed) {
      hit = probes().Raycast(pos, engine::Vec3::down, 1, mask);
      if (hit.hit && SlopeAngle(hit.normal) <= slopeLimit && RigidGroundCheck(hit, 2)) stickPress(hit);
    }
    // Cast again regardless of the branch above, since the gap and the slope check below need the
    // ground on each call; a miss yields a gap of 0.
    ground = probes().Raycast(pos, engine::Vec3::down, 1, mask);
    const float gap = GroundGap(ground);
    const bool firm = grounded.currentlyGrounded && !jumpPressed && !jumpPerformed && !sliding &&
                      noCollisionTimer < 5 && probesHit(true);
    if (firm) {
      if (!(raycastSlopeAngle <= slopeLimit && RigidGroundCheck(ground, 2))) {
        rb.SetVelocity(moveDirection);
      } else if ((!touchingWall && !collidingWithWall) || pushingThroughWall || inCorner || colliderInWall) {
        rb.SetVelocity({moveDirection.x, moveDirection.y + gap, moveDirection.z});
      } else {
        // At a wall the velocity carries just the vertical part, and the sideways step is made by
        // position, so it has to be multiplied by dt.
        rb.SetVelocity({0, moveDirection.y + gap, 0});
        rb.MovePosition(P + Vector3(moveDirection.x * dt, 0, moveDirection.z * dt));
      }
    } else {
      if ((touchingWall && pushingThroughWall) || raycastSlopeAngle > slopeLimit || sliding) {
        rb.SetVelocity(moveDirection);
      } else if (inCorner) {
        // In a corner the split is the other way round: sideways by velocity, vertically by
        // position.
        rb.SetVelocity({moveDirection.x, 0, moveDirection.z});
        rb.MovePosition(P + Vector3(0, moveDirection.y * dt, 0));
      } else {
        // The whole step is made by position here; a velocity left in place would move the body a
        // second time.
        rb.SetVelocity(Vector3(0));
        rb.MovePosition(P + moveDirection * dt);
      }
      // In a corner the full velocity is applied on every second pass through this branch.
      // Starting from 2, the first pass applies it and stores 1, the next just stores 2 again.
      if (inCorner) {
        if (updateFrame == 1) {
          updateFrame = 2;
        } else if (updateFrame == 2) {
          updateFrame = 1;
          rb.SetVelocity(moveDirection);
        }
      } else {
        updateFrame = 2;
      }
    }
  }
  if (movement.hardStickToGround) {
    // Read again instead of using P, because the move above may have changed the position. The
    // line reaches 0.1 down; ground within it takes over the height, unless a jump is under way.
    const Vector3 now = Position();
    const ProbeHit stick = probes().Linecast(now, now - Up() / 10.0f, mask);
    if (stick.hit && !jumpPressed && !jumpPerformed && !inMidAirFromJump && !inMidAirFromWallJump)
      transform().SetPosition({now.x, stick.point.y, now.z});
  }
}

}  // namespace character_kit
