/*
 * Puts a runner on a ladder, zipline, pole or pair of air boots and lets it go again. Each Start
 * method asks MayTake first, then sets the runner's state, animation flag and last platform. The
 * zipline, pole and boots go on in coroutines, which must be stopped before a jump off; the ladder
 * has none. Leaving undoes the animation flag, sets a direction to run in and changes the state to
 * air or ground. The platforms supply the geometry and the exit values.
 */
#include "race/attached_controls.h"

#include <string>

#include <cmath>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/physics_simulation.h"
#include "race/state_manager.h"

namespace race {

namespace {

// An unset marker falls back to the platform's own position; with both markers unset the line has
// no length.
Vector3 PositionOf(const engine::Ref<engine::Transform>& t, const engine::Component& fallback) {
  return t ? t->position() : fallback.transform().position();
}

Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

// The lengths are squared, so 1e-10 stands for a gap of 1e-5.
bool DirectionsDifferXY(Vector3 a, Vector3 b) { return engine::SqrMagnitude(a - b) >= 1e-10f; }

// A runner with a rigidbody is moved through it, so that the physics holds the new position too.
void MoveRunner(Controller& c, Vector3 to) {
  if (auto* body = c.GetRigidbody())
    body->SetPosition(to);
  else
    c.transform().SetPosition(to);
}

}  // namespace

// The line is not cut off at its ends. From (0,0) to (10,0) with p at (12,3), the axis is (1,0),
// the dot product 12 and the result (12,0), beyond the finish.
Vector3 ClosestPointOnLine(Vector3 start, Vector3 finish, Vector3 p) {
  const Vector3 a = Flat(finish - start);
  const Vector3 b = Flat(p - start);
  const Vector3 axis = engine::Normalized(a);
  return start + axis * engine::Dot(axis, b);
}

Vector3 LadderPlatform::GetLadderDirection() const {
  return engine::Normalized(PositionOf(finishPosition, *this) - PositionOf(startPosition, *this));
}

Vector3 LadderPlatform::GetClosestPoint(Vector3 point) const {
  return ClosestPointOnLine(PositionOf(startPosition, *this), PositionOf(finishPosition, *this), point);
}

Vector3 Zipline::GetZiplineDirection() const {
  Vector3 d = engine::Normalized(PositionOf(finishPosition, *this) - PositionOf(startPosition, *this));
  // Dropped after normalizing, so a line that runs in depth gives a vector shorter than 1: (3,0,4)
  // becomes (0.6,0,0).
  d.z = 0;
  return d;
}

Vector3 Zipline::GetFinishPosition() const { return PositionOf(finishPosition, *this); }

Vector3 Zipline::GetClosestPoint(Vector3 point) const {
  return ClosestPointOnLine(PositionOf(startPosition, *this), PositionOf(finishPosition, *this), point);
}

float Zipline::CalculateFullTime() const {
  const float speed = speedMultiplier * 9.5f;
  // A zero multiplier gives 0 instead of a division by zero. A line of 19 units at multiplier 1
  // takes 2 seconds.
  const float t = speed != 0 ? engine::Distance(GetFinishPosition(), PositionOf(startPosition, *this)) / speed : 0;
  engine::Log::Info(std::to_string(t));
  return t;
}

void AttachedControl::Awake() { control_ = GetComponent<Controller>(); }

// The Start methods record the platform they take, so the same one is refused until another is
// recorded. A true result also proves the controller is there, which those methods rely on.
bool AttachedControl::MayTake(const PlatformBase& platform) const {
  const Controller* c = control();
  return c && c->GetInteractionState() && c->GetLastPlatform() != &platform;
}

bool LadderControl::StartLadder(LadderPlatform* ladder) {
  Controller* c = control();
  if (!ladder || !MayTake(*ladder)) return false;
  const Vector3 at = c->transform().position();
  const Vector3 foot = ladder->GetClosestPoint(at);
  // The runner must not be above the line, nor nearer to it than offSet. A vertical ladder passes
  // the height test because its foot point is level with the runner.
  if (at.y - foot.y > 0 || engine::Distance(at, foot) < offSet) return false;
  multiplier = ladder->GetLadderMultiplier();
  ladder_ = ladder;
  c->ResetVelocity();
  c->UpdateSpeedMultiplier(multiplier);
  c->UpdateState(PlayerState::OnLadder);
  c->SetMoveDirection(ladder->GetLadderDirection());
  c->UpdateRotation();
  c->SetAnimBool("OnLadder", true);
  c->ResetAreaForce();
  c->SetLastPlatform(ladder);
  // Pulls the runner in to exactly offSet on the side it came from: at 0.9, a runner 1.2 away
  // moves 0.3 closer. The distance test has already ruled out a zero-length direction.
  Vector3 snap = foot + engine::Normalized(at - foot) * offSet;
  snap.z = 0;
  MoveRunner(*c, snap);
  return true;
}

void LadderControl::ExitLadder() {
  Controller* c = control();
  if (!c) return;
  c->UpdateState(PlayerState::OnAir);
  c->SetAnimBool("OnLadder", false);
  // Passes the reciprocal of the entry factor, 0.5 after 2. Zero has no reciprocal.
  if (multiplier != 0) c->UpdateSpeedMultiplier(1 / multiplier);
  // A vertical ladder's direction has no run along x: leaving it, the runner takes the
  // ladder's exit direction (or keeps running forwards) instead of standing still in the air.
  if (std::abs(c->moveDirection.x) < 1e-3f) {
    Vector3 exit = ladder_ ? ladder_->GetExitDirection() : Vector3(1, 0, 0);
    if (std::abs(exit.x) < 1e-3f) exit = Vector3(1, 0, 0);
    // Only the sign of x counts: an exit of (-0.3,1,0) becomes (-1,0,0).
    c->SetMoveDirection(Vector3(exit.x > 0 ? 1.0f : -1.0f, 0, 0));
  }
  // Cleared last, because the exit direction above is read from it.
  ladder_ = nullptr;
}

bool ZiplineControl::StartZipline(Zipline* zipline) {
  Controller* c = control();
  if (!zipline || !MayTake(*zipline)) return false;
  const Vector3 at = c->transform().position();
  const Vector3 foot = zipline->GetClosestPoint(at);
  if (at.y - foot.y > 0 || engine::Distance(at, foot) < kHang) return false;
  c->UpdateSpeedMultiplier(zipline->GetZiplineMultiplier());
  c->UpdateState(PlayerState::OnZipline);
  const Vector3 direction = zipline->GetZiplineDirection();
  c->SetMoveDirection(direction);
  c->UpdateRotation(direction.x > 0 ? engine::Vec3::right : engine::Vec3::left);
  c->SetAnimBool("OnZipline", true);
  c->SetLastPlatform(zipline);
  const float speed = c->GetMoveSpeed() * zipline->GetZiplineMultiplier();
  // Timed from where the runner took hold, not from the line's start: 19 units left at speed 9.5
  // give 2 seconds.
  rideTime_ = speed > 0 ? engine::Distance(zipline->GetFinishPosition(), foot) / speed : 0;
  multiplier = zipline->GetZiplineMultiplier();
  // A ride still waiting would otherwise end this one early.
  StopAllCoroutines();
  StartCoroutine(Ride(rideTime_));
  Vector3 hang = foot + engine::Normalized(at - foot) * kHang;
  hang.z = 0;
  MoveRunner(*c, hang);
  c->ResetAnimOffset();
  return true;
}

// The ride ends by the clock, not by reaching the finish, so a change of speed on the way does not
// alter when it lets go.
engine::Routine ZiplineControl::Ride(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  ExitSteps();
}

void ZiplineControl::ExitSteps() {
  Controller* c = control();
  if (!c) return;
  if (multiplier != 0) c->UpdateSpeedMultiplier(1 / multiplier);
  c->AddForce(Vector3(0, kExitLift, 0), engine::ForceMode::Impulse);
  // Flattens the slope of the line: (0.8,-0.6,0) becomes plain right.
  c->SetMoveDirection(c->moveDirection.x > 0 ? engine::Vec3::right : engine::Vec3::left);
  c->SetAnimBool("OnZipline", false);
  c->UpdateState(PlayerState::OnAir);
  c->UpdatePlayerPosition();
  Vector3 p = c->transform().position();
  p.z = 0;
  MoveRunner(*c, p);
}

void ZiplineControl::JumpOnZipline() {
  // Without this the waiting Ride would run ExitSteps again, with a second lift and a second speed
  // change.
  StopAllCoroutines();
  ExitSteps();
}

bool PoleControl::StartPole(PolePlatform* pole) {
  Controller* c = control();
  if (!pole || !MayTake(*pole)) return false;
  // The exit values are copied here, so Land and JumpOnPole need no reference to the pole.
  exitDirection = pole->GetExitDirection();
  exitForce = pole->GetExitForce();
  downSpeed = pole->GetPoleSpeedMultiplier();
  moveForceState = pole->disabledXVelocity;
  c->SetAnimInt("PoleType", static_cast<int>(pole->poleType));
  c->SetAnimBool("OnPole", true);
  c->UpdateState(PlayerState::OnPole);
  c->ResetVelocity();
  c->SetMoveDirection(engine::Vec3::down);
  c->ResetAreaForce();
  c->SetLastPlatform(pole);
  Vector3 p = c->transform().position();
  // Only x is lined up with the pole; the runner keeps the height at which it caught it.
  p.x = pole->transform().position().x;
  MoveRunner(*c, p);
  StopAllCoroutines();
  StartCoroutine(Slide());
  return true;
}

engine::Routine PoleControl::Slide() {
  Controller* c = control();
  auto* state = c ? c->GetComponent<StateManager>() : nullptr;
  for (;;) {
    if (!c || !state) co_return;
    // Tested before the pull, so a runner already on the ground lands without being pushed down.
    if (state->CheckGround()) {
      Land();
      co_return;
    }
    // Per frame, as the design has it: the pull depends on the frame rate.
    c->AddForce(Vector3(0, -downSpeed, 0), engine::ForceMode::Force);
    co_await engine::NextFrame();
  }
}

// Slide calls this after its own null check, so the controller is not tested again.
void PoleControl::Land() {
  Controller* c = control();
  c->SetAnimBool("OnPole", false);
  c->ResetVelocity();
  c->SetMoveDirection(exitDirection);
  c->UpdateState(PlayerState::OnGround);
  Vector3 p = c->transform().position();
  p.z = 0;
  MoveRunner(*c, p);
}

void PoleControl::JumpOnPole() {
  Controller* c = control();
  if (!c) return;
  StopAllCoroutines();
  c->SetAnimBool("isJumped", true);
  c->SetAnimBool("OnPole", false);
  // The slide's downward speed has to go before the impulse below, or it would eat into the jump.
  c->ResetVelocity();
  c->SetMoveDirection(exitDirection);
  c->UpdateState(PlayerState::OnAir);
  Vector3 p = c->transform().position();
  p.z = 0;
  MoveRunner(*c, p);
  c->AddForce(exitForce, engine::ForceMode::Impulse);
  if (moveForceState) c->DisableMoveForce();
}

Vector3 PolePlatform::GetStartPosition() const { return transform().position(); }

Vector3 PolePlatform::GetFinishPosition() {
  if (!Coll) Coll = GetComponent<engine::BoxCollider>();
  // The world height of the box: size 2 at scale 3 gives 6. It is laid along the pole's own up, so
  // a tilted pole has a tilted top. Without a box the top is the foot.
  const float height = Coll ? Coll->size().y * transform().lossyScale().y : 0;
  return GetStartPosition() + transform().up() * height;
}

Vector3 PolePlatform::GetJumpPosition() {
  const Vector3 start = GetStartPosition();
  return start + (GetFinishPosition() - start) * jumpRange;
}

void PolePlatform::CalculateJumpPath() {
  PhysicsSimulation* sim = PhysicsSimulation::Instance();
  // Without a simulation the earlier path stays as it was.
  if (!sim) return;
  jumpPath = sim->PoleSimulation(GetJumpPosition(), *this);
  sim->ResetPlayer();
}

bool AirBootsControl::StartAirBoots(AirBootsPlatform* platform) {
  Controller* c = control();
  if (!platform || !MayTake(*platform)) return false;
  c->SetLastPlatform(platform);
  c->UpdateState(PlayerState::OnAirBoots);
  airForcePower = platform->GetAirForce();
  forceAcceleration = platform->GetForceAcceleration();
  maxAirForce = platform->GetMaxAirForce();
  const engine::Transform& t = platform->transform();
  // A centre at 2 with scale 1 puts the line at 2 + 0.5 + 1.2 = 3.7.
  exitPosition = HoverLine(t.position().y, t.lossyScale().y);
  // The platform's exit vector is used whole as the jump's impulse; its x sign alone gives the
  // direction to face.
  exitForce = platform->GetExitDirection();
  exitDirection = exitForce.x > 0 ? engine::Vec3::right : engine::Vec3::left;
  airBoots = platform;
  moveForceState = platform->disabledXVelocity;
  c->SetAnimBool("OnAirBoots", true);
  StopAllCoroutines();
  StartCoroutine(Lift());
  StartCoroutine(Turn());
  return true;
}

void AirBootsControl::Steer() {
  Controller* c = control();
  engine::Rigidbody* body = c->GetRigidbody();
  if (!body || !airBoots) return;
  // With the platform at x 3 and the runner at x 5 moving at 4, dx is -2 and the speed becomes -4;
  // within 0.5 of the centre it becomes 0.
  const float dx = airBoots->transform().position().x - c->transform().position().x;
  Vector3 v = body->velocity();
  // Towards the platform: the horizontal speed takes the platform's side, whatever it was, so
  // a runner coming from the far side turns once instead of flipping every frame.
  v.x = std::abs(dx) <= 0.5f ? 0.0f : std::abs(v.x) * (dx > 0 ? 1.0f : -1.0f);
  body->SetVelocity(v);
}

// Works in two phases: a climb to the hover line, then a hover around it for as long as the state
// lasts. The climb ends by height alone, unless the routine is stopped.
engine::Routine AirBootsControl::Lift() {
  Controller* c = control();
  float f = airForcePower;
  currentGravity = gravity;
  const auto up = engine::ForceMode::Acceleration;
  while (c && c->transform().position().y <= exitPosition) {
    // The net push is f less gravity. Starting at 10 and growing by 10 a second, f passes 35 after
    // 2.5 seconds, provided the cap allows it.
    c->AddForce(Vector3(0, f - currentGravity, 0), up);
    Steer();
    f = engine::Clamp(f + forceAcceleration * engine::Time::deltaTime(), 0.0f, maxAirForce);
    co_await engine::WaitForEndOfFrame();
  }
  // The hover starts again from the platform's first force, not from the one grown during the
  // climb.
  f = airForcePower;
  while (c && c->GetState() == PlayerState::OnAirBoots) {
    const float vy = c->GetRigidbody() ? c->GetRigidbody()->velocity().y : 0.0f;
    if (c->transform().position().y > exitPosition) {
      // Above the line a runner still rising is pulled back three times as hard, 105 against 35,
      // which cuts the overshoot.
      const float g = vy > 0 ? gravity * 3 : gravity;
      currentGravity = g;
      c->AddForce(Vector3(0, -g, 0), up);
    } else {
      c->AddForce(Vector3(0, f, 0), up);
      f = engine::Clamp(f + forceAcceleration * engine::Time::deltaTime(), 0.0f, maxAirForce);
      // Weakens the push each frame once the fall has stopped, 20 to 16 for example, so the runner
      // does not shoot back over the line.
      if (vy >= 0) f *= 0.8f;
    }
    co_await engine::WaitForEndOfFrame();
  }
}

// Swings the model half a turn in one second, 45 degrees at t 0.25. The move direction is left for
// JumpOnAirBoots to set.
engine::Routine AirBootsControl::Turn() {
  Controller* c = control();
  if (!c || !DirectionsDifferXY(c->moveDirection, exitDirection)) co_return;
  const Vector3 from = c->moveDirection;
  for (float t = 0; t < 1; t += engine::Time::deltaTime()) {
    if (engine::GameObject* model = c->ModelObject())
      model->transform().SetRotation(engine::Euler(0, 180 * t, 0) * engine::LookRotation(Vector3(from.x, 0, from.z)));
    co_await engine::NextFrame();
  }
  // The last step stops short of 180 degrees, so the final facing is set outright.
  c->UpdateRotation(exitDirection);
}

void AirBootsControl::JumpOnAirBoots() {
  Controller* c = control();
  if (!c) return;
  // Lift must end here, or its climb phase could go on pushing the runner after the jump.
  StopAllCoroutines();
  c->SetAnimBool("OnGround", false);
  c->SetAnimBool("OnAirBoots", false);
  c->SetAnimBool("isJumped", true);
  c->ResetVelocity();
  c->UpdateState(PlayerState::OnAir);
  c->SetMoveDirection(exitDirection);
  c->AddForce(exitForce, engine::ForceMode::Impulse);
  if (moveForceState) c->DisableMoveForce();
}

}  // namespace race
