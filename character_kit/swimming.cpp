// Noticing water, deciding the body is deep enough to swim, entering and
// leaving the swim state, switching a capsule mover to a rotatable rigid body
// while in water, resetting the swim state on land, and switching companion
// scripts on entering and leaving.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

// Each step probes for water below and around the body, decides between swimming and land, then
// runs one of two chains. Swim1 refreshes the head and feet heights, combines recent water contact
// with submersion and depth into one condition, and enters or leaves through EnterWater and
// LeaveWater. Contact is a step counter: Swim1 raises it, and Swim9 zeroes it on land when a body
// ray meets water. CheckForCharacterController follows inWater, so that flag has to change before
// it is called.
ProbeHit RunS2PlayerController::Vertical(float a, float b) {
  const Vector3 P = Position();
  return probes().Linecast({P.x, a, P.z}, {P.x, b, P.z}, collisionLayers);
}

bool RunS2PlayerController::FindsWater(const ProbeHit& h) { return h.hit && h.layer == kWaterLayer; }

// Swim1 may flip inWater, so the branch below acts on this step's decision, and the chain for the
// new state already runs in the step of the change.
void RunS2PlayerController::Swim() {
  Swim1();
  Swim2();
  if (inWater) {
    Swim3();
    Swim4();
    Swim5();
    Swim6();
    Swim7();
  } else {
    Swim8();
    Swim9();
  }
}

void RunS2PlayerController::Swim1() {
  SwimScriptEnablingDisabling();
  CheckForCharacterController();
  // Counts steps since the last contact. After Swim9 zeroes it, the next four calls see 1 to 4 and
  // pass the "< 5" tests; the fifth fails them.
  noCollisionWithWaterTimer += 1;
  noCollisionWithWaterSplashTimer += 1;
  const Vector3 P = Position(), u = Up();
  if (FindsWater(probes().Linecast(P + u * 0.5f, P, collisionLayers))) noCollisionWithWaterSplashTimer = 0;

  engine::Bounds bounds;
  bool haveBounds = false;
  // With neither an active mover nor a rigid body that has a collider, the heights and corners of
  // the previous step stay in use.
  if (MoverInUse()) {
    bounds = characterController->bounds();
    haveBounds = true;
  } else if (rigidBody) {
    if (auto* col = GetComponent<engine::Collider>()) {
      bounds = col->bounds();
      haveBounds = true;
    }
  }
  if (haveBounds) {
    currentHeadPosition = bounds.max().y;
    currentFeetPosition = bounds.min().y;
    boundMin1 = bounds.min();
    boundMax1 = bounds.max();
  }
  const float head = currentHeadPosition, feet = currentFeetPosition, mid = (head + feet) / 2, j = jumpInHeight2;
  if (rigidBody && !MoverInUse()) {
    if (!inWater) {
      // Offsets are recorded only out of the water, where the body is upright. In water they
      // rebuild an upright head and feet, whatever the tilt does to the bounds.
      rbHeadPositionOriginal = head - P.y;
      rbFeetPositionOriginal = feet - P.y;
    } else {
      rbHeadPositionInWater = rbHeadPositionOriginal + P.y;
      rbFeetPositionInWater = rbFeetPositionOriginal + P.y;
      // Shifts the rebuilt pair so its middle matches the real bounds. With offsets 2 and 0 at
      // height 10 the pair is 12 and 10; bounds of 11 and 10 give c = 0.5, so the result is 11.5
      // and 9.5, still 2 apart.
      const float c = (rbHeadPositionInWater + rbFeetPositionInWater) / 2 - mid;
      rbHeadPositionInWater2 = rbHeadPositionInWater - c;
      rbFeetPositionInWater2 = rbFeetPositionInWater - c;
    }
  }
  // Swapping the heights of the two corners gives a second diagonal through the box, which the
  // submersion test casts along in both directions like the first.
  boundMin2 = Vector3(boundMin1.x, boundMax1.y, boundMin1.z);
  boundMax2 = Vector3(boundMax1.x, boundMin1.y, boundMax1.z);

  // Submersion.
  if (FindsWater(Vertical(head - j, mid - j))) {
    submergedEnough = true;
  } else {
    const ProbeHit body = Vertical(head - j, feet - j);
    const int mask = collisionLayers;
    const bool seesNothing = !body.hit && !probes().Linecast(boundMax1, boundMin1, mask).hit &&
                             !probes().Linecast(boundMin1, boundMax1, mask).hit &&
                             !probes().Linecast(boundMax2, boundMin2, mask).hit &&
                             !probes().Linecast(boundMin2, boundMax2, mask).hit;
    // Either no probe meets anything, or the vertical one meets something other than water. This
    // counts as submerged only together with recent water contact, because dry land looks the same
    // to these probes.
    const bool noWaterAround = seesNothing || (body.hit && body.layer != kWaterLayer);
    if (noCollisionWithWaterTimer < 5 && noWaterAround && (groundedAfterSwimming || notInWaterCollider)) {
      submergedEnough = true;
    } else if (!inWater) {
      submergedEnough = false;
    } else if (canJumpOut && FindsWater(Vertical(mid - 0.2f - j, feet - j))) {
      // In water, submergedEnough otherwise keeps its last value, so a single odd probe does not
      // end the swim. Only canJumpOut with water found below the middle clears it here.
      submergedEnough = false;
    }
  }
  // Depth.
  if (submergedEnough && !FindsWater(Vertical(mid + 0.3f - j, feet - j)))
    submergedOnceAlready = true;
  else if (canJumpOut || !inWater)
    submergedOnceAlready = false;

  // submergedOnceAlready likewise holds in water until canJumpOut allows it to drop. A body still
  // rising from a jump cannot enter, and while swimming the last clause always passes, so upward
  // movement alone does not end the swim.
  const bool condition = noCollisionWithWaterTimer < 5 &&
                         (!inMidAirFromJump || currentlyOnWall || (moveDirection.y < 0 && !jumpPerformed)) &&
                         submergedEnough && submergedOnceAlready && swimming.allowSwimming &&
                         !(canJumpOut && atJumpHeight) &&
                         (moveDirection.y <= 0 || groundedAfterSwimming || notInWaterCollider || inWater);
  // The condition is fixed before either call, so a step that enters the water cannot also leave
  // it.
  if (condition && !inWater) EnterWater();
  if (!condition && inWater) LeaveWater();
  inWaterTimer += 0.2f;
  outOfWaterTimer += 0.2f;
}

void RunS2PlayerController::EnterWater() {
  inWaterTimer = 0;
  inWater = true;
  swimmingMovementTransferred = false;
  // Must follow inWater = true: this call then trades the enabled mover for a rigid body, if the
  // settings allow it, before the velocity is cleared below.
  CheckForCharacterController();
  climbDirection = swimDirection = Vector3(0);
  currentlyOnWall = false;
  moveSpeed = 0;
  if (rigidBody) rigidBody->SetVelocity(Vector3(0));
  slidingVector = slideMovement = Vector3(0);
  groundedAfterSwimming = inMidAirFromJump = inMidAirFromWallJump = false;
  heldSwimButtonOnEnter = input_.Button("Jump");
  const float H = input_.AxisRaw("Horizontal");
  const auto& ss = movement.sideScrolling;
  // Facing is set only when exactly one axis is locked. The sign is reversed for the X lock, and
  // no input keeps the previous facing.
  if (ss.lockMovementOnXAxis && !ss.lockMovementOnZAxis) {
    if (H > 0) horizontalValue = swimHorizontalValue = -1;
    if (H < 0) horizontalValue = swimHorizontalValue = 1;
  } else if (ss.lockMovementOnZAxis && !ss.lockMovementOnXAxis) {
    if (H > 0) horizontalValue = swimHorizontalValue = 1;
    if (H < 0) horizontalValue = swimHorizontalValue = -1;
  }
}

void RunS2PlayerController::LeaveWater() {
  inWater = false;
  outOfWaterTimer = 0;
  CheckForCharacterController();
  swimmingMovementSpeed = 0;
  swimmingMovementTransferred = true;
  grounded.currentlyGrounded = true;
  inMidAirFromJump = inMidAirFromWallJump = turnBack = back2 = false;
  ReleaseClimb();
  jumpPressed = false;
  currentJumpNumber = totalJumpNumber;
  jumpPossible = doubleJumpPossible = true;
  // The jump comes after the grounded and jump-count resets, so it starts from a fresh state.
  // Swim8 clears atJumpHeight later in the same step, so one exit gives one jump.
  if (atJumpHeight) Jump();
  swimDirection.y = 0;
  groundedAfterSwimming = false;
}

void RunS2PlayerController::Swim8() {
  const float dt = engine::Time::deltaTime();
  const Vector3 e = transform().eulerAngles();
  // Copies the current yaw and pitch into the swim angles on every land step, so they match the
  // body's actual heading when a swim begins.
  xDeg = xDeg2 = e.y;
  yDeg = e.x;
  horizontalRotValue = verticalRotValue = 0;
  yRotMinLimit = static_cast<float>(swimming.yIdleRotationMinLimit);
  yRotMaxLimit = static_cast<float>(swimming.yIdleRotationMaxLimit);
  if (hAxis2 > 0) swimHorizontalValue = 1;
  if (hAxis2 < 0) swimHorizontalValue = -1;
  axisNotPushedLeftOrRight = hAxis2 == 0;
  canJumpOut = canPressSwimButton = swimButtonPressed = reachedTopOfWater = atJumpHeight = false;
  // Leftover swim motion fades while airborne: at a step of 0.02 s the factor is 0.06, so 6% goes
  // each step, until the length falls under 0.01 and it is zeroed.
  if (!grounded.currentlyGrounded && engine::Magnitude(swimDirection) >= 0.01f && !swimmingMovementTransferred) {
    swimDirection = engine::Lerp(swimDirection, Vector3(0), dt * 3);
    MoveBodyBy(swimDirection);
  } else {
    swimDirection = Vector3(0);
    swimmingMovementSpeed = 0;
    swimmingMovementTransferred = true;
  }
  const Vector3 P = Position();
  // Recorded for either kind of body. Swim1 skips this while a mover is in use, yet needs the
  // offsets once the mover has been exchanged in water.
  rbHeadPositionOriginal = currentHeadPosition - P.y;
  rbFeetPositionOriginal = currentFeetPosition - P.y;
  if (!inMidAirFromJump) groundedAfterSwimming = true;
  if (outOfWaterTimer < 5) {
    // Removes the tilt but keeps the heading. The timer gains 0.2 per step, so this lasts about 24
    // steps after leaving; at 0.02 s each one closes 30% of the remaining tilt.
    const engine::Quaternion upright = engine::FromToRotation(Up(), engine::Vec3::up) * transform().rotation();
    transform().SetRotation(engine::Slerp(transform().rotation(), upright, engine::Clamp01(dt * 15)));
  }
}

void RunS2PlayerController::Swim9() {
  if (AnimatorReady() && outOfWaterTimer < 1) {
    const auto state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName("Swimming") || state.IsName("Falling")) {
      if (grounded.currentlyGrounded)
        CrossFade("Movement", 0.0075f);
      else if (!currentlyOnWall && !currentlyClimbingWall)
        CrossFade("Falling", 0.0075f);
      animator->SetSpeed(1);
    }
  }
  engine::Vector3 c{0};
  // A negative half means no known shape was found, and the end points of the previous step are
  // then kept.
  float half = -1, side = -1;
  if (MoverInUse()) {
    c = characterController->bounds().center;
    half = characterController->height() / 2;
    side = characterController->radius() / 2;
  } else if (rigidBody) {
    if (auto* col = GetComponent<engine::Collider>()) c = col->bounds().center;
    if (auto* cap = GetComponent<engine::CapsuleCollider>()) {
      half = cap->height() / 2;
      side = cap->radius();
    } else if (auto* sph = GetComponent<engine::SphereCollider>()) {
      half = side = sph->radius();
    } else if (auto* box = GetComponent<engine::BoxCollider>()) {
      half = box->size().y / 2;
      side = box->size().x / 2;
    }
  }
  if (half >= 0) {
    colliderBottom2 = c - engine::Vec3::up * half;
    colliderTop2 = c + engine::Vec3::up * half;
    colliderLeft2 = c - engine::Vec3::right * side;
    colliderRight2 = c + engine::Vec3::right * side;
  }
  const Vector3 j(0, jumpInHeight2, 0);
  // Each ray crosses the body from one side to the other, its start lowered by jumpInHeight2.
  const std::pair<Vector3, Vector3> rays[] = {{colliderBottom2 - j, colliderTop2},
                                              {colliderTop2 - j, colliderBottom2},
                                              {colliderLeft2 - j, colliderRight2},
                                              {colliderRight2 - j, colliderLeft2}};
  for (const auto& [from, towards] : rays) {
    const Vector3 d = towards - from;
    const float len = engine::Magnitude(d);
    if (len < 1e-6f) continue;
    const ProbeHit h = probes().Raycast(from, d / len, len, collisionLayers);
    if (!h.hit) continue;
    if (h.layer == kWaterLayer && swimming.allowSwimming) noCollisionWithWaterTimer = noCollisionWithWaterSplashTimer = 0;
    // The first ray that hits anything settles the search, even when the hit is not water.
    break;
  }
  // Out of the water for five steps: never set back in the original, which left
  // its rules always passing; touching water clears it again.
  notInWaterCollider = noCollisionWithWaterTimer >= 5;
}

void RunS2PlayerController::CheckForCharacterController() {
  if (!swimming.allowColliderRotationByUsingRigidbody) return;
  auto* mover = GetComponent<engine::CharacterController>();
  // Remembered because the mover is disabled during the swim and could not be recognised by its
  // enabled state afterwards.
  if (mover && mover->enabled()) playerUsesCC = true;
  if (inWater) {
    canChangeCC = true;
    if (mover && mover->enabled()) {
      auto* body = GetComponent<engine::Rigidbody>();
      if (!body) {
        body = &gameObject().AddComponent<engine::Rigidbody>();
        // Rotation is left to the scripts and gravity is off, so physics neither tips nor sinks
        // the swimmer.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body->SetUseGravity(false);
        // Drawn between steps as the mover was, so entering the water does not start a stutter.
        body->SetInterpolation(mover->interpolation());
        auto& cap = gameObject().AddComponent<engine::CapsuleCollider>();
        cap.SetCenter(mover->center());
        cap.SetRadius(mover->radius());
        cap.SetHeight(mover->height());
        addedSwimCollider = &cap;
      }
      // Disabled only after its shape has been copied to the new capsule.
      mover->SetEnabled(false);
      BodyChoice();
    }
  } else if (playerUsesCC && canChangeCC && rigidBody) {
    if (!MoverInUse()) {
      if (addedSwimCollider) engine::Destroy(addedSwimCollider.get());
      engine::Destroy(rigidBody);
      addedSwimCollider = nullptr;
    }
    if (mover) mover->SetEnabled(true);
    // Makes the way back run once per swim; the next entry sets the flag again.
    canChangeCC = false;
    BodyChoice();
  }
  if (!mover && !inWater) playerUsesCC = false;
}

// Runs at the start of Swim1, before the water decision, so a change of inWater reaches the script
// sets on the following step.
void RunS2PlayerController::SwimScriptEnablingDisabling() {
  SwitchScriptSets(inWater, &swimming.scriptsToDisableOnEnter, &swimming.scriptsToEnableOnEnter, swimScriptsFinished,
                   currentlyEnablingAndDisablingSwimScripts, swimScriptWarning, "on enter");
}

}  // namespace character_kit
