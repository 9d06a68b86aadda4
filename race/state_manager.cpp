/*
 * Sets the runner's state from physics probes and passes it to the Controller, which holds the
 * state, the animation flags and the motion settings. The tests run in a fixed order, slide,
 * ground, wall, then air, and the first of the last three that settles the matter ends the update.
 * Slides are tracked apart from the state, by the isSliding flag, so a runner can be sliding while
 * on the ground or in the air.
 */
#include "race/state_manager.h"

#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/physics_extensions.h"
#include "race/course_objects.h"

namespace race {

namespace {

using engine::Physics;
using QTI = engine::QueryTriggerInteraction;

// In these states UpdatePlayerState leaves the runner alone, so the probes cannot pull it off a
// rope or ladder midway.
bool Owned(PlayerState s) {
  switch (s) {
    case PlayerState::OnZipline:
    case PlayerState::OnPole:
    case PlayerState::OnLadder:
    case PlayerState::OnRope:
    case PlayerState::OnSwing:
    case PlayerState::OnAirBoots:
      return true;
    default:
      return false;
  }
}

}  // namespace

void StateManager::Awake() {
  control = GetComponent<Controller>();
  coll = GetComponent<engine::CapsuleCollider>();
}

// World height: the collider's height times the vertical scale, made positive for mirrored
// objects. Without a collider, 2 is assumed.
float StateManager::CapsuleHeight() const {
  return coll ? coll->height() * std::abs(transform().lossyScale().y) : 2.0f;
}

bool StateManager::CheckGround() const {
  const float g = 0.5f * CapsuleHeight() + 0.1f;
  // Without a rigidbody the speed counts as 0, so the ray alone decides.
  const float vy = control && control->GetRigidbody() ? control->GetRigidbody()->velocity().y : 0.0f;
  return Physics::Raycast(transform().position(), engine::Vec3::down, g, Solid(groundLayerMask)) && vy < 0.1f;
}

void StateManager::UpdatePlayerState() {
  Controller* c = control.get();
  if (!c) return;
  const PlayerState state = c->GetState();
  if (Owned(state)) return;
  const Vector3 p = transform().position();
  const float h = CapsuleHeight();
  const float s = std::abs(transform().lossyScale().x);
  const float vy = c->GetRigidbody() ? c->GetRigidbody()->velocity().y : 0.0f;
  // Ray lengths start at the centre and reach 0.1 past the body: a height of 2 gives g = 1.1, and
  // a width scale of 1 gives w = 0.6.
  const float g = 0.5f * h + 0.1f;
  const float w = 0.5f * s + 0.1f;
  const float sinceJump = engine::Time::time() - c->GetLastJumpTime();
  const engine::QueryFilter ground = Solid(groundLayerMask);
  // Reaches 0.5 further than the ground test, so a slide is caught and steers the runner just
  // before touchdown.
  engine::RaycastHit hit = Physics::Raycast(p, engine::Vec3::down, g + 0.5f, ground);
  if (hit) {
    if (SlidePlatform* slide = On<SlidePlatform>(hit)) {
      c->SetMoveDirection(slide->GetExitDirection());
      if (!c->GetAnimBool("isSliding")) StartSlide(*slide);
    }
  }

  hit = Physics::Raycast(p, engine::Vec3::down, g, ground);
  // The speed limit keeps a jump from being taken for standing while the ray still reaches the
  // ground.
  if (hit && vy < 0.1f) {
    // Landing from a wall turns the runner away from it, unless an area force is at work and the
    // wall direction state is off.
    if ((state == PlayerState::ClimbingUp || state == PlayerState::ClimbingDown) &&
        (!c->IsAreaForceApplyed() || c->GetWallDirectionState()))
      c->ReverseMoveDirection();
    c->SetAnimBool("isFlipPlatform", On<FlipPlatform>(hit) != nullptr);
    c->UpdateState(PlayerState::OnGround);
    c->SetAnimBool("OnGround", true);
    c->SetAnimBool("OnWall", false);
    c->SetDoubleJumpState(false);
    c->ResetLastPlatform();
    if (!On<ForceArea>(hit)) c->ResetAreaForce();
    if (!On<SlidePlatform>(hit) && c->GetAnimBool("isSliding")) EndSlide();
    return;
  }

  // A thin vertical box, 0.8 of the capsule tall, swept along the run direction.
  const Vector3 halfExtents(0.001f, 0.4f * h, 0.001f);
  hit = Physics::BoxCast(p, halfExtents, c->GetMoveDirection(), transform().rotation(), w, ground);
  if (hit) {
    // Ramps and slides met head-on are not walls; the state stays as it was.
    if (On<Ramp>(hit) || On<SlidePlatform>(hit)) return;
    c->CheckFirstTouch();
    c->ResetLastPlatform();
    if (sinceJump < 0.2f && c->IsAreaForceApplyed() && c->GetWallDirectionState()) c->ResetAreaForce();
    if (c->GetAnimBool("isSliding")) EndSlide();
    c->SetDoubleJumpState(true);
    if (vy > 0) {
      c->UpdateState(PlayerState::ClimbingUp);
      c->SetAnimBool("OnGround", false);
      c->SetAnimBool("OnWall", false);
      return;
    }
    if (vy < 0) {
      // Only on entering the downward climb, so the climb time is not renewed every frame.
      if (state != PlayerState::ClimbingDown) c->UpdateClimbTime();
      c->UpdateState(PlayerState::ClimbingDown);
      c->SetAnimBool("OnGround", false);
      // The wall pose waits for a fall faster than 0.35, though the state changes at once. A speed
      // of exactly 0 matches neither branch and goes on to the air case.
      c->SetAnimBool("OnWall", vy < -0.35f);
      return;
    }
  }

  if (state != PlayerState::OnAir) {
    c->UpdateState(PlayerState::OnAir);
    c->SetAnimBool("OnGround", false);
    c->SetAnimBool("OnWall", false);
    c->SetAnimBool("isFlipPlatform", false);
    const bool jumpedNow = sinceJump < 0.2f;
    c->SetAnimBool("isJumped", jumpedNow);
    if (jumpedNow && c->GetAnimBool("isSliding")) EndSlide();
  }
  if (c->GetAnimBool("isSliding")) {
    // A slide survives short hops: it goes on while the first ground within g + 5 below is still a
    // slide platform, and ends otherwise.
    hit = Physics::Raycast(p, engine::Vec3::down, g + 5.0f, ground);
    if (hit && On<SlidePlatform>(hit)) return;
    EndSlide();
  }
}

void StateManager::StartSlide(const SlidePlatform& platform) {
  Controller* c = control.get();
  // For 0.2 seconds after a jump no slide starts, or jumping off a slide would put the runner
  // straight back into it. The caller has already checked control.
  if (engine::Time::time() - c->GetLastJumpTime() <= 0.2f) return;
  const float factor = platform.GetSlidePower(transform().position());
  c->SetAnimBool("isSliding", true);
  c->PlayAnim("Slide Start", 0, 0);
  c->UpdateSpeedMultiplier(factor);
}

void StateManager::EndSlide() {
  Controller* c = control.get();
  c->SetAnimBool("isSliding", false);
  c->SetSpeedMultiplier(1);
}

}  // namespace race
