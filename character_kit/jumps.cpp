// The per-frame jump section: head hit, the press buffer, the ground jump
// with its combo list, the double jump, landing and the combo timer.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

// The order of the steps matters. The ground and double jump tests read onWallLastUpdate as the
// previous call left it, so it is refreshed only after them. The ground jump works from the
// buffered press, while the double jump needs a press made in this very frame.
void RunS2PlayerController::JumpHandling() {
  const Vector3 P = Position();
  // 1. Head hit.
  if (MoverInUse()) {
    const float vy = characterController->velocity().y;
    // A blocked rise: the controller asks for more than 0.5 upwards but the mover reports less.
    // With moveDirection.y at 6 and a measured speed of 0, headHit becomes true.
    headHit = vy < 0.5f && moveDirection.y > 0.5f && !grounded.currentlyGrounded;
    yVel = vy;
  } else if (rigidBody) {
    const float vy = rigidBody->velocity().y;
    // The body counts as blocked when its height is exactly the one stored last frame although
    // upward motion is wanted. Contacts from slopeLimit up to 91 degrees are left out, so with a
    // limit of 25 a 60 degree slope does not count as a ceiling.
    headHit = yPos == P.y && vy + 0.1f > yVel && !jumpPerformed && noCollisionTimer == 0 && !sliding &&
              moveDirection.y > 0 && !grounded.currentlyGrounded &&
              (collisionSlopeAngle > 91 || collisionSlopeAngle < slopeLimit);
    yPos = P.y;
    yVel = vy;
  }
  // 2.
  totalJumpNumber = static_cast<int>(jumpsToPerform.size());
  // 3. The buffer. The ledge-climbing companion is not part of this build, so every press counts.
  const bool jumpDown = input_.ButtonDown("Jump");
  if (jumpDown) {
    jumpPressedTimer = 0;
    jumpPressed = true;
  } else {
    // A press stays usable for roughly ten calls, so Jump pressed just before touchdown still
    // starts a ground jump.
    jumpPressedTimer += 0.02f;
    if (jumpPressedTimer > 0.2f) jumpPressed = false;
  }
  // 4. Ground jump.
  if (grounded.currentlyGrounded) {
    if (jumpPressed && jumpPossible && !jumpPerformed && totalJumpNumber >= 1 && !onWallLastUpdate && jumpEnabled) {
      const bool slopeAllows =
          raycastSlopeAngle <= slopeLimit || (uphill && jumping.allowJumpWhenSlidingFacingUphill) ||
          (!uphill && jumping.allowJumpWhenSlidingFacingDownhill) || inBetweenSlidableSurfaces;
      if (slopeAllows && canCrouchToAction) Jump();
    }
    // Re-armed in each grounded frame and spent by DoubleJump, which allows one double jump per
    // time in the air.
    doubleJumpPossible = true;
  }
  // 5. Double jump.
  if (jumpDown && doubleJumpPossible && !grounded.currentlyGrounded && allowDoubleJump2 && jumpEnabled &&
      (doubleJumpPerformableIfInMidAirInGeneral2 || inMidAirFromJump) &&
      (jumping.doubleJumpPerformableOutOfWallJump || !inMidAirFromWallJump)) {
    if (!currentlyOnWall && !currentlyClimbingWall && !onWallLastUpdate && canCrouchToAction) {
      // When falling with solid ground within 0.5 below the feet, the double jump is withheld. The
      // press stays buffered and can become a ground jump on landing.
      const ProbeHit below = probes().Raycast(pos, engine::Vec3::down, 0.5f, noWaterCollisionLayers);
      if (!below.hit || below.isTrigger || moveDirection.y >= 0) {
        DoubleJump();
        doubleJumpPossible = false;
        // Without this, the same press could also start a ground jump if the character landed
        // before the buffer ran out.
        jumpPressed = false;
      }
    }
  }
  // 6.
  jumpEnabled = true;
  onWallLastUpdate = currentlyOnWall || currentlyClimbingWall || turnBack || back2;
  // 7.
  jumpPerformedTime = jumpPerformed ? jumpPerformedTime + 0.02f : 0.0f;
  // 8. Landing and the combo timer.
  if (inMidAirFromJump) {
    if (grounded.currentlyGrounded && !jumpPerformed) {
      SpawnEffect(jumpLandingEffect2, Position() + Vector3(0, 0.05f, 0));
      CrossFade("Movement", 0.2f);
      inMidAirFromJump = false;
      // Jump zeroes this timer and it stands still in the air, so the combo window runs from
      // landing, not from take-off.
      jumpTimer += 0.02f;
    } else if (grounded.currentlyGrounded && jumpPerformed && jumpTimer == 0 && jumpPerformedTime > 0.1f) {
      SpawnEffect(jumpLandingEffect2, Position() + Vector3(0, 0.05f, 0));
      // Ends a jump that never left the ground: still grounded after more than 0.1 of counted
      // time. Otherwise jumpPerformed would stay set and block the next ground jump.
      jumpPerformed = false;
      inMidAirFromJump = false;
      jumpTimer += 0.02f;
    }
  } else {
    jumpTimer += 0.02f;
  }
  // 9.
  if (jumpTimer > timeLimitBetweenJumps2 && timeLimitBetweenJumps2 > 0) currentJumpNumber = totalJumpNumber;
  // 10.
  if (AnimatorReady() && animator->HasParameter("jumpNumber"))
    animator->SetFloat("jumpNumber", static_cast<float>(currentJumpNumber));
  // 11.
  if (jumpPerformed && (!grounded.currentlyGrounded || headHit)) jumpPerformed = false;
}

void RunS2PlayerController::Jump() {
  // Climbing off and jumping out of water call this unguarded: an empty list has no jump to start.
  if (jumpsToPerform.empty()) return;
  canCrouch = crouching = false;
  jumpPerformed = true;
  totalJumpNumber = static_cast<int>(jumpsToPerform.size());
  if (currentJumpNumber >= totalJumpNumber || timeLimitBetweenJumps2 <= 0 ||
      (jumping.doNotIncreaseJumpNumberWhenSliding && sliding))
    currentJumpNumber = 0;
  currentJumpNumber += 1;
  if (outOfWaterTimer > 0) CrossFade("Jump", 0);
  jumpTimer = 0;
  // The number counts from 1, so the second jump of {6, 8, 12} reads index 1 and gets 8. The value
  // replaces the vertical speed, so earlier falling does not weaken the jump.
  moveDirection.y = jumpsToPerform[static_cast<size_t>(currentJumpNumber - 1)];
  inMidAirFromJump = true;
  jumpPressed = false;
}

// Leaves currentJumpNumber alone, so a double jump does not advance the combo. Setting
// inMidAirFromJump makes the landing step run even when the character had only walked off an edge.
void RunS2PlayerController::DoubleJump() {
  inMidAirFromJump = true;
  if (inMidAirFromWallJump) {
    // Clears pitch and roll left from the wall jump and keeps the heading.
    transform().SetEulerAngles({0, transform().eulerAngles().y, 0});
    inMidAirFromWallJump = false;
  }
  moveDirection.y = doubleJumpHeight2;
  if (MoverInUse()) characterController->Move(moveDirection * engine::Time::deltaTime());
  if (rigidBody) rigidBody->SetVelocity(moveDirection);
  CrossFade("DoubleJump", 0);
  SpawnEffect(doubleJumpEffect2, Position() + Vector3(0, 0.2f, 0));
}

}  // namespace character_kit
