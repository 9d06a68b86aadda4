/*
 * Predicts a runner's path by stepping the physics world by hand and recording the body's position
 * before each step. CollisionCheck plays the runner: after each step it works out the state from
 * casts and velocity, then applies the forces for the next one. Each PhysicsSimulation trace calls
 * Begin, sets direction and start, resets the body, gives the push and hands over to Run with its
 * own stop condition. Run then restores the automatic stepping and the kinematic flag. The path
 * stays in movePoints, which DoubleJump reads, trims and extends.
 */
#include "race/physics_simulation.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/object/world.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "race/attached_controls.h"
#include "race/controller.h"
#include "race/physics_extensions.h"
#include "race/rope.h"
#include "race/swing.h"
#include "race/course_objects.h"

namespace race {

namespace {

using engine::Physics;
using QTI = engine::QueryTriggerInteraction;

// The first instance to wake holds this place, and only that instance clears it when destroyed.
PhysicsSimulation* registered = nullptr;

// The physics step the world is stepped by, as the frame loop would step it.
float StepLength() { return engine::Time::fixedDeltaTime(); }

}  // namespace

// --- the test runner -----------------------------------------------------------

void CollisionCheck::Awake() {
  control = GetComponent<Controller>();
  coll = GetComponent<engine::CapsuleCollider>();
  rigid = GetComponent<engine::Rigidbody>();
  // A mask already set on this component wins over the controller's.
  if (control && groundLayerMask == 0) groundLayerMask = control->groundLayerMask;
}

float CollisionCheck::GetHalfPlayerHeight() const { return (coll ? coll->height() : 2.0f) * 0.5f; }

PlayerState CollisionCheck::GetPlayerState() const { return control ? control->playerState : PlayerState::OnGround; }
void CollisionCheck::SetPlayerState(PlayerState state) {
  if (control) control->playerState = state;
}
float CollisionCheck::PlayerSpeedMultiplier() const { return control ? control->GetSpeedMultiplierInEffect() : 1; }
bool CollisionCheck::PlayerOnWall() const {
  const PlayerState s = GetPlayerState();
  return s == PlayerState::ClimbingUp || s == PlayerState::ClimbingDown;
}
void CollisionCheck::ChanceDirection() {
  if (control) control->ReverseMoveDirection();
}
void CollisionCheck::SetDirection(Vector3 direction) {
  if (control) control->SetMoveDirection(direction);
}
// Both are set because Run records the body's position while the ground and wall casts start from
// the transform.
void CollisionCheck::SetPlayerPosition(Vector3 point) {
  if (!rigid) return;
  rigid->SetPosition(point);
  transform().SetPosition(point);
}
void CollisionCheck::ResetVelocity() {
  if (rigid) rigid->SetVelocity(Vector3(0));
}
void CollisionCheck::UpdateSpeedMultiplier(float factor) {
  if (control) control->UpdateSpeedMultiplier(factor);
}
// The argument is the downward force that replaces normal gravity while the run force is off.
void CollisionCheck::DisableMoveForce(float gravity) {
  if (!control) return;
  control->moveForceDisabled = true;
  control->disabledGravity = gravity;
}
void CollisionCheck::DisableMoveForce() {
  if (control) DisableMoveForce(control->gravity);
}
// Unlike the race's own AddForce, this one acts whether or not a race runs.
void CollisionCheck::AddForce(Vector3 force, engine::ForceMode mode) {
  if (rigid) rigid->AddForce(force, mode);
}

// Clears what an earlier trace left behind. It sets the speed multiplier to 1, so a trace that
// needs another multiplier must set it afterwards.
void CollisionCheck::ResetRigid() {
  if (!control) return;
  ResetVelocity();
  control->ResetDisabledForces();
  control->UpdateSpeedMultiplier(1);  // also ends an area force
}

void CollisionCheck::SetDefultSpeed() {
  if (control) control->SetDefaultSpeed();
}

// True when the horizontal speed, in either direction, is within 5% of moveSpeed: for 8 that is
// 7.6 to 8.4. A moveSpeed of 0 gives false before it can reach the division.
bool CollisionCheck::CheckMoveSpeed() const {
  if (!control || !rigid || control->moveSpeed == 0) return false;
  return std::abs(std::abs(rigid->velocity().x / control->moveSpeed) - 1) <= 0.05f;
}

// Gives the point where the runner's centre would be when standing on the ground below. A zero
// vector means that no ground was found within 1000 units.
Vector3 CollisionCheck::GroundPosition() const {
  const engine::RaycastHit hit =
      Physics::Raycast(transform().position(), engine::Vec3::down, 1000, Solid(groundLayerMask));
  if (!hit) return Vector3(0);
  return hit.point + Vector3(0, GetHalfPlayerHeight(), 0);
}

// Vertical speed is cleared before the impulse, so the jump is equally strong while falling or
// rising. Under an area force lastJumpTime lies one second ahead, which stretches the 0.2 s tests
// in UpdatePlayerState: a jump at 3.0 s counts as recent until 4.2 s instead of 3.2 s.
void CollisionCheck::SimulateJump(float power) {
  if (!control) return;
  control->ResetYVelocity();
  control->CheckStopped();
  AddForce(Vector3(0, power, 0), engine::ForceMode::Impulse);
  control->lastJumpTime = control->IsAreaForceApplyed() ? simulatedNow + 1.0f : simulatedNow;
}
void CollisionCheck::NormalJump() {
  if (control) SimulateJump(control->GetJumpPower());
}
void CollisionCheck::DoubleJump() {
  if (control) SimulateJump(control->GetJumpPower() * control->GetDoubleJumpPower());
}
// Drops the vertical speed but keeps the horizontal one, whereas SwingJump clears both.
void CollisionCheck::TrampolineJump(Vector3 direction) {
  if (!control || !rigid) return;
  Vector3 v = rigid->velocity();
  v.y = 0;
  rigid->SetVelocity(v);
  AddForce(direction, engine::ForceMode::Impulse);
  control->lastJumpTime = simulatedNow;
}
void CollisionCheck::SwingJump(Vector3 force) {
  if (!control) return;
  ResetVelocity();
  AddForce(force, engine::ForceMode::Impulse);
  control->lastJumpTime = control->IsAreaForceApplyed() ? simulatedNow + 1.0f : simulatedNow;
}

// Sliding down a wall gets heavier with time: the factor is 1 when the slide starts, 2 after half
// a second and 3 after one second. The controller must exist; UpdatePhysics checks that before
// calling.
float CollisionCheck::Gravity() const {
  const Controller& c = *control;
  if (c.playerState == PlayerState::ClimbingDown) return c.climbGravity * (1 + 2 * (simulatedNow - c.climbTime));
  return c.gravity;
}

// Applies one step's forces for the state that UpdatePlayerState has just set. While the run force
// is disabled the horizontal speed is not steered, so a launch keeps its sideways momentum until
// the runner leaves the OnAir state.
void CollisionCheck::UpdatePhysics(float timeStep) {
  if (!control || !rigid) return;
  Controller& c = *control;
  if (c.moveForceDisabled) {
    AddForce(Vector3(0, -c.disabledGravity, 0), engine::ForceMode::Force);
    // The race waits 0.1 s before giving the run force back; the trace does not.
    if (c.playerState != PlayerState::OnAir) c.moveForceDisabled = false;
    return;
  }
  if (!IsFreeState(c.playerState)) return;
  AddForce(Vector3(0, -Gravity(), 0), engine::ForceMode::Force);
  const Vector3 v = rigid->velocity();
  const float target = c.moveDirection.x * c.moveSpeed * c.GetSpeedMultiplierInEffect();
  // Each step closes a part of the gap to the target speed: with a step of 0.02 s that is 6.6%, so
  // from 0 towards 10 the first step gives 0.66. Setting z to 0 keeps the runner in the plane of
  // the course.
  rigid->SetVelocity(Vector3(engine::Lerp(v.x, target, timeStep * 3.3f), v.y, 0));
}

void CollisionCheck::CheckCollisions() {
  if (!coll || !control) return;
  const auto found = PhysicsExtensions::OverlapCapsule(*coll, Physics::DefaultRaycastLayers, QTI::UseGlobal);
  for (const auto& other : found) {
    // The query can return the runner's own capsule, which must not count as a contact.
    if (!other || other.get() == coll.get()) continue;
    // Each collider acts once per trace whatever order the overlaps come in: an
    // already-used one is passed over, not taken as the end of the new ones.
    bool used = false;
    for (const auto& u : usedCollisions) used |= u.get() == other.get();
    if (used) continue;
    usedCollisions.push_back(other);
    if (BreakForce* b = other->GetComponent<BreakForce>()) {
      engine::Log::Info("break force");
      AddForce(b->GetBreakDirection(), engine::ForceMode::VelocityChange);
      // One break force acts per step. Colliders after it in the list are not yet marked as used,
      // so they can still act in a later step if they overlap then.
      return;
    }
  }
}

// Tests ground first, then a wall ahead, and falls back to OnAir. The previous state matters as
// well: it tells a landing from a wall slide and the first touch of a wall from a continued slide.
void CollisionCheck::UpdatePlayerState() {
  if (!control || !rigid) return;
  Controller& c = *control;
  CheckCollisions();
  const Vector3 p = transform().position();
  const float h = GetHalfPlayerHeight() * 2;
  const float vy = rigid->velocity().y;
  const PlayerState state = c.playerState;
  const float reach = h * 0.5f + 0.1f;
  const engine::QueryFilter ground = Solid(groundLayerMask);
  auto keepSlidePower = [&](const engine::RaycastHit& hit) {
    if (!On<SlidePlatform>(hit)) c.speedMultiplier = 1;
  };

  engine::RaycastHit hit = Physics::Raycast(p, engine::Vec3::down, reach, ground);
  // Just after a jump the ground is still within reach of the ray, so a runner moving up at 0.1 or
  // faster is not taken as landed. With a height of 2 the ray is 1.1 long.
  if (hit && vy < 0.1f) {
    // Coming down a wall onto the ground turns the runner away from that wall. Under an area force
    // this happens only if GetWallDirectionState() is true.
    if ((state == PlayerState::ClimbingUp || state == PlayerState::ClimbingDown) &&
        (!c.IsAreaForceApplyed() || c.GetWallDirectionState()))
      c.ReverseMoveDirection();
    c.doubleJumped = false;
    c.ResetLastPlatform();
    c.playerState = PlayerState::OnGround;
    return keepSlidePower(hit);
  }

  const float wallReach = 0.5f * std::abs(transform().lossyScale().x) + 0.1f;
  // The box covers the middle 80% of the height, so the floor underfoot or an edge overhead is not
  // mistaken for a wall. At a width scale of 1 it reaches 0.6 ahead.
  hit = Physics::BoxCast(p, Vector3(0.001f, h * 0.5f * 0.8f, 0.001f), c.moveDirection, transform().rotation(),
                         wallReach, ground);
  if (hit) {
    // Touching a slide platform from the side leaves the state as it was.
    if (On<SlidePlatform>(hit)) return;
    c.doubleJumped = true;
    // First contact from the air cuts the vertical speed to 40%, for example from -10 to -4.
    // Contacts within 0.2 s of a jump are left out so that the jump keeps its full lift.
    if (state == PlayerState::OnAir && simulatedNow - c.lastJumpTime > 0.2f) {
      Vector3 v = rigid->velocity();
      v.y *= 0.4f;
      rigid->SetVelocity(v);
    }
    c.ResetLastPlatform();
    if (simulatedNow - c.lastJumpTime < 0.2f && c.IsAreaForceApplyed() && c.GetWallDirectionState())
      c.ResetAreaForce();
    c.speedMultiplier = 1;
    if (vy > 0) {
      c.playerState = PlayerState::ClimbingUp;
      return;
    }
    if (vy < 0) {
      // The time is taken only on entering the slide; taking it at each step would stop Gravity()
      // from growing.
      if (state != PlayerState::ClimbingDown) c.climbTime = simulatedNow;
      c.playerState = PlayerState::ClimbingDown;
      return;
    }
  }

  c.playerState = PlayerState::OnAir;
  // In the air, a speed gained on a slide lasts only while a slide platform is the nearest ground
  // below, within 6.1 units for a height of 2. Other ground, or none, sets the multiplier back to
  // 1.
  hit = Physics::Raycast(p, engine::Vec3::down, reach + 5, ground);
  if (!hit) {
    c.speedMultiplier = 1;
    return;
  }
  keepSlidePower(hit);
}

// --- the simulator -------------------------------------------------------------

PhysicsSimulation* PhysicsSimulation::Instance() {
  // Before any instance has woken, a search of the scene stands in; the result is null when there
  // is none.
  if (registered) return registered;
  const auto found = engine::FindObjectsOfType<PhysicsSimulation>();
  return found.empty() ? nullptr : found.front();
}

void PhysicsSimulation::Awake() {
  if (!registered) registered = this;
}

void PhysicsSimulation::OnDestroy() {
  if (registered == this) registered = nullptr;
}

// Finds the point at a fraction of the path's length, not of its point count. For points at 0, 4
// and 10 on a line, a range of 0.7 means 7 units: 4 are used up by the first segment and 3 of the
// second give 7. Fewer than two points, or a range beyond the end, give a zero vector.
Vector3 PhysicsSimulation::PathPoint(const std::vector<Vector3>& points, float range) {
  if (points.size() < 2) return Vector3(0);
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += engine::Distance(points[i - 1], points[i]);
  float rest = range * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float length = engine::Distance(points[i - 1], points[i]);
    if (rest <= length) {
      if (length <= 0) return points[i - 1];
      return points[i - 1] + (points[i] - points[i - 1]) * (rest / length);
    }
    rest -= length;
  }
  return Vector3(0);
}

// Saves the place, and if asked the state, that ResetPlayer returns to, so it must run before the
// trace moves the runner. It also empties the path.
void PhysicsSimulation::Prepare(Vector3 runDirection, bool remember) {
  CollisionCheck& t = *testPlayer;
  t.SetDirection(runDirection);
  startPosition = t.transform().position();
  if (remember) startState = t.GetPlayerState();
  movePoints.clear();
}

// Steps until the stop condition holds or kMaxSteps is reached; lastStopped tells the two apart.
// Begin must have run first, because the kinematic flag restored at the end is the one it saved.
template <class Stop>
void PhysicsSimulation::Run(const char* kind, Stop stop, bool climb) {
  CollisionCheck& t = *testPlayer;
  engine::Rigidbody* body = t.GetRigid();
  // Automatic stepping is off during the loop so that the world advances only by these steps, and
  // the earlier setting is put back afterwards.
  const bool wasAuto = Physics::autoSimulation();
  Physics::SetAutoSimulation(false);
  const float step = StepLength();
  float simulated = 0;
  lastStopped = false;
  lastSteps = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    movePoints.push_back(body ? body->position() : t.transform().position());
    Physics::Simulate(step);
    ++lastSteps;
    t.simulatedNow += step;
    // The state comes before the forces, since UpdatePhysics picks gravity and run force by the
    // state at the new position.
    t.UpdatePlayerState();
    t.UpdatePhysics(step);
    simulated += step;
    // A climb trace jumps off each wall in the opposite direction, going from wall to wall until
    // the stop condition holds.
    if (climb && t.PlayerOnWall()) {
      t.ChanceDirection();
      t.NormalJump();
    }
    if (stop(simulated)) {
      lastStopped = true;
      break;
    }
  }
  engine::Log::Info(std::string(kind) + " simulation: " + std::to_string(simulated) + " s");
  Physics::SetAutoSimulation(wasAuto);
  t.ResetRigid();
  if (body && restoreKinematic_) body->SetIsKinematic(true);
  restoreKinematic_ = false;
}

// Returns false without a test runner, and the calling trace then does nothing. After a true
// result Run must follow, as it makes the body kinematic again if it was before.
bool PhysicsSimulation::Begin() {
  if (!testPlayer) return false;
  // A runner waiting for its race is kinematic: the trace needs it to move under forces.
  engine::Rigidbody* body = testPlayer->GetRigid();
  restoreKinematic_ = body && body->isKinematic();
  if (body) body->SetIsKinematic(false);
  return true;
}

void PhysicsSimulation::JumpSimulation() {
  if (!Begin()) return;
  CollisionCheck& t = *testPlayer;
  Prepare(StartSide(), true);
  t.ResetRigid();
  t.SetDefultSpeed();
  t.ResetColliders();
  t.NormalJump();
  // The runner starts on the ground, so OnGround counts as a landing only after 0.1 s. Reaching a
  // wall ends the trace at once.
  Run("jump", [&](float s) {
    return (t.GetPlayerState() == PlayerState::OnGround && s > 0.1f) || t.PlayerOnWall();
  });
  doubleJumpEnable = true;
  if (!updatePlayerPosition) t.SetPlayerPosition(startPosition);
}

// Unlike JumpSimulation this goes on past a wall contact, so the climb and the slide down belong
// to the path, and no double jump is offered afterwards.
void PhysicsSimulation::JumpAndClimbSimulation() {
  if (!Begin()) return;
  CollisionCheck& t = *testPlayer;
  Prepare(StartSide(), true);
  doubleJumpEnable = false;
  t.ResetRigid();
  t.SetDefultSpeed();
  t.ResetColliders();
  t.NormalJump();
  Run("jump and climb", [&](float s) { return t.GetPlayerState() == PlayerState::OnGround && s > 0.1f; });
  if (!updatePlayerPosition) t.SetPlayerPosition(startPosition);
}

// Continues the path of an earlier jump from the point at doubleJumpRange. Prepare is not called,
// because it would empty that path and replace the saved start position.
void PhysicsSimulation::DoubleJump() {
  if (!Begin()) return;
  CollisionCheck& t = *testPlayer;
  const Vector3 from = PathPoint(movePoints, doubleJumpRange);
  t.SetPlayerPosition(from);
  t.SetPlayerState(PlayerState::OnAir);
  // Keep the first jump's path up to the segment that points most nearly at the second jump's start.
  int best = -1;
  float bestDot = -2;
  // With points at 0, 1, 2 and 3 on a line and a second jump from 1.5, the segment from 1 to 2 is
  // the first whose end lies ahead of the start. The points 0 and 1 are kept and Run appends the
  // new ones. The strict comparison keeps the earliest of equal segments.
  for (size_t i = 1; i < movePoints.size(); ++i) {
    const Vector3 along = engine::Normalized(movePoints[i] - movePoints[i - 1]);
    const Vector3 toEnd = engine::Normalized(movePoints[i] - from);
    const float d = engine::Dot(along, toEnd);
    if (d > bestDot) {
      bestDot = d;
      best = static_cast<int>(i) - 1;
    }
  }
  if (best < 0)
    engine::Log::Warning("Double Jump Failed");
  else
    movePoints.resize(static_cast<size_t>(best) + 1);
  t.ResetRigid();
  t.SetDefultSpeed();
  t.ResetColliders();
  t.DoubleJump();
  Run("double jump", [&](float) { return t.GetPlayerState() == PlayerState::OnGround || t.PlayerOnWall(); });
  doubleJumpEnable = false;
  if (!updatePlayerPosition) t.SetPlayerPosition(startPosition);
}

// Traces a whole wall-to-wall climb up to the next landing. The runner stays where the trace ended
// until ResetPlayer puts it back.
void PhysicsSimulation::ClimbWall() {
  if (!Begin()) return;
  CollisionCheck& t = *testPlayer;
  Prepare(StartSide(), true);
  t.ResetRigid();
  t.SetDefultSpeed();
  t.NormalJump();
  t.ResetColliders();
  Run("climb", [&](float s) { return t.GetPlayerState() == PlayerState::OnGround && s > 0.1f; }, true);
}

void PhysicsSimulation::SnapGround() {
  if (!testPlayer) return;
  const Vector3 at = testPlayer->GroundPosition();
  if (at != Vector3(0)) testPlayer->SetPlayerPosition(at);
}

void PhysicsSimulation::ResetPlayer() {
  movePoints.clear();
  if (testPlayer) {
    testPlayer->SetPlayerPosition(startPosition);
    testPlayer->SetPlayerState(startState);
  }
  doubleJumpEnable = false;
}

std::vector<Vector3> PhysicsSimulation::TrampolineSimulation(Vector3 groundPosition, const Trampoline& trampoline) {
  if (!Begin()) return {};
  CollisionCheck& t = *testPlayer;
  startPosition = t.transform().position();
  t.SetDirection(trampoline.GetMoveDirection());
  t.SetPlayerPosition(groundPosition + Vector3(0, t.GetHalfPlayerHeight(), 0));
  // A state left over from a wall could make the first step read as a landing from that wall and
  // reverse the direction, so the trace starts as OnAir.
  t.SetPlayerState(PlayerState::OnAir);
  movePoints.clear();
  t.ResetRigid();
  t.SetDefultSpeed();
  // This follows ResetRigid, which resets the disabled forces. The launch then carries only the
  // trampoline's own push.
  if (trampoline.disabledXVelocity) {
    t.DisableMoveForce();
    t.ResetVelocity();
  }
  t.ResetColliders();
  t.TrampolineJump(trampoline.GetJumpDirection());
  // Walls do not end this trace; it goes on until the runner is on the ground.
  Run("trampoline", [&](float) { return t.GetPlayerState() == PlayerState::OnGround; });
  return movePoints;
}

std::vector<Vector3> PhysicsSimulation::SliderSimulation(Vector3 groundPosition, const SlidePlatform& slide) {
  if (!Begin()) return {};
  CollisionCheck& t = *testPlayer;
  startPosition = t.transform().position();
  t.SetDirection(SideOf(slide.GetExitDirection()));
  t.SetPlayerPosition(groundPosition + Vector3(0, t.GetHalfPlayerHeight(), 0));
  t.SetPlayerState(PlayerState::OnGround);
  movePoints.clear();
  t.ResetRigid();
  t.SetDefultSpeed();
  // Set after ResetRigid, which would put the multiplier back to 1.
  t.UpdateSpeedMultiplier(slide.GetSlidePower(groundPosition));
  t.ResetColliders();
  Run("slider", [&](float) {
    // The slide's effect is over once the runner is on the ground, the multiplier is 1 again and
    // the speed is back within 5% of moveSpeed. The exact comparison works because
    // UpdatePlayerState assigns 1 itself.
    return (t.GetPlayerState() == PlayerState::OnGround && t.PlayerSpeedMultiplier() == 1 && t.CheckMoveSpeed()) ||
           t.PlayerOnWall();
  });
  return movePoints;
}

// The common trace for leaving a pole or a rope: the exit force sets the facing and is applied as
// one impulse from the jump position. It ends on the ground or at a wall.
std::vector<Vector3> PhysicsSimulation::Exited(Vector3 jumpPosition, Vector3 exitForce, bool disabledXVelocity,
                                               const char* kind) {
  if (!Begin()) return {};
  CollisionCheck& t = *testPlayer;
  startPosition = t.transform().position();
  t.SetDirection(SideOf(exitForce));
  t.SetPlayerPosition(jumpPosition);
  t.SetPlayerState(PlayerState::OnAir);
  movePoints.clear();
  t.ResetRigid();
  if (disabledXVelocity) t.DisableMoveForce();
  t.ResetColliders();
  t.AddForce(exitForce, engine::ForceMode::Impulse);
  Run(kind, [&](float) { return t.GetPlayerState() == PlayerState::OnGround || t.PlayerOnWall(); });
  return movePoints;
}

std::vector<Vector3> PhysicsSimulation::PoleSimulation(Vector3 jumpPosition, const PolePlatform& pole) {
  return Exited(jumpPosition, pole.GetExitForce(), pole.disabledXVelocity, "pole");
}

std::vector<Vector3> PhysicsSimulation::RopeSimulation(Vector3 jumpPosition, const Rope& rope) {
  return Exited(jumpPosition, rope.GetExitForce(), rope.disabledXVelocity, "rope");
}

std::vector<Vector3> PhysicsSimulation::SwingSimulation(Vector3 jumpPosition, const Swing& swing) {
  if (!Begin()) return {};
  CollisionCheck& t = *testPlayer;
  startPosition = t.transform().position();
  t.SetDirection(SideOf(swing.GetExitDirection()));
  t.SetPlayerPosition(jumpPosition);
  t.SetPlayerState(PlayerState::OnAir);
  movePoints.clear();
  t.ResetRigid();
  t.ResetVelocity();
  t.ResetColliders();
  // A swing brings its own gravity for the flight, where the pole and rope exits use the
  // controller's.
  if (swing.disabledXVelocity) t.DisableMoveForce(swing.GetExitGravity());
  t.SwingJump(swing.GetExitForce());
  Run("swing", [&](float) { return t.GetPlayerState() == PlayerState::OnGround || t.PlayerOnWall(); });
  return movePoints;
}

}  // namespace race
