/*
 * Turns a jump request into the move that fits the runner's state: leaving a ladder, rope or
 * swing, pushing off a wall, or a plain or double jump. Jump() reads the state once, applies the
 * refusals, then clears vertical speed and dispatches to the attached control or an impulse. It
 * returns false when the request is refused.
 */
#include "race/jump_manager.h"

#include "engine/physics3d/rigidbody.h"
#include "engine/time/time.h"
#include "race/attached_controls.h"
#include "race/controller.h"
#include "race/rope.h"
#include "race/swing.h"

namespace race {

void JumpManager::Awake() {
  control = GetComponent<Controller>();
  swingControl = GetComponent<SwingControl>();
  ropeControl = GetComponent<RopeControl>();
  poleControl = GetComponent<PoleControl>();
  ladderControl = GetComponent<LadderControl>();
  ziplineControl = GetComponent<ZiplineControl>();
  airBootsControl = GetComponent<AirBootsControl>();
}

bool JumpManager::Jump() {
  Controller* c = control.get();
  if (!c || !c->isGamePlaying) return false;
  const PlayerState state = c->GetState();
  // Handled before the area checks, so a force area cannot block leaving a ladder.
  if (state == PlayerState::OnLadder) {
    if (ladderControl) ladderControl->ExitLadder();
    return true;
  }
  if (c->IsAreaForceApplyed()) {
    if (state == PlayerState::OnAir) return false;
    if (engine::Time::time() - c->GetLastJumpTime() < 0.1f) return false;
  }
  // Turned before the impulse, so the runner leaves away from the wall.
  if (state == PlayerState::ClimbingUp || state == PlayerState::ClimbingDown) {
    c->ReverseMoveDirection();
  } else if (state == PlayerState::OnAir) {
    if (!c->GetDoubleJump() || c->IsDoubleJumped()) return false;
  }
  float power = c->GetJumpPower();
  if (state == PlayerState::OnAir) {
    // Set before NomalJump(), which reads it to choose the animation. With the default values the
    // power is 15 * 0.8 = 12.
    c->SetDoubleJumpState(true);
    power = c->GetJumpPower() * c->GetDoubleJumpPower();
  }
  // Otherwise falling speed would eat into the impulse.
  c->ResetYVelocity();
  c->CheckStopped();
  switch (state) {
    case PlayerState::OnZipline:
      if (ziplineControl) ziplineControl->JumpOnZipline();
      NomalJump(power);
      break;
    case PlayerState::OnPole:
      if (poleControl) poleControl->JumpOnPole();
      break;
    case PlayerState::OnRope:
      if (ropeControl) ropeControl->ExitRope();
      break;
    case PlayerState::OnSwing:
      if (swingControl) {
        // Taken before ExitSwing(), while the runner is still attached.
        const Vector3 force = swingControl->GetSwingJumpForce();
        swingControl->ExitSwing();
        SwingJump(force);
      }
      break;
    case PlayerState::OnAirBoots:
      if (airBootsControl) airBootsControl->JumpOnAirBoots();
      break;
    default:
      NomalJump(power);
      break;
  }
  return true;
}

void JumpManager::NomalJump(float power) {
  Controller* c = control.get();
  if (!c) return;
  c->AddForce(Vector3(0, power, 0), engine::ForceMode::Impulse);
  c->UpdateLastJumpTime();
  if (c->GetState() == PlayerState::OnGround || c->IsDoubleJumped()) {
    c->PlayAnim("Jump Start", 0, 0);
  } else {
    c->PlayAnim("Jump Start", 0, 0.5f);
    c->SetAnimBool("OnWall", false);
  }
}

void JumpManager::SwingJump(Vector3 force) {
  Controller* c = control.get();
  if (!c) return;
  c->ResetVelocity();
  c->AddForce(force, engine::ForceMode::Impulse);
  c->UpdateLastJumpTime();
  c->PlayAnim("Jump Start", 0, 0);
}

}  // namespace race
