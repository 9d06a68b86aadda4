/*
 * Hangs a rope of jointed segments and carries the runner along it. Spawn creates the segments,
 * links each to the one before and copies the rope's settings to them, so touching a single
 * segment is enough to begin a hold. StartRope takes those settings over and starts Climb, which
 * moves the runner each frame and then picks the nearest segment again. The hold lasts while
 * activeRope is set; ExitRope clears it and throws the runner off.
 */
#include "race/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/prefab.h"
#include "engine/physics3d/joints.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/physics_simulation.h"

namespace race {

namespace {

void MoveRunner(Controller& c, Vector3 to) {
  if (auto* body = c.GetRigidbody())
    body->SetPosition(to);
  else
    c.transform().SetPosition(to);
}

engine::Transform* FindChild(engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindChild(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// --- the rope and its segments ------------------------------------------------

void Rope::Awake() { rigid = GetComponent<engine::Rigidbody>(); }

Rope* Rope::GetClosestRope(const Controller& player) {
  if (!RopeManager) RopeManager = GetComponentInParent<RunS2RopeSpawn>();
  return RopeManager ? RopeManager->GetClosestRopePart(player.transform().position()) : nullptr;
}

void Rope::AddForce(Vector3 direction) {
  if (!rigid) rigid = GetComponent<engine::Rigidbody>();
  // No push above the speed limit, so repeated grabs cannot keep speeding the segment up.
  if (!rigid || engine::Magnitude(rigid->velocity()) > kPushMaxSpeed) return;
  rigid->AddForce(direction * kPushForce, engine::ForceMode::Force);
}

Vector3 Rope::GetJumpPosition() {
  if (!RopeManager) RopeManager = GetComponentInParent<RunS2RopeSpawn>();
  if (!RopeManager) return transform().position();
  const Vector3 a = RopeManager->GetStartPosition(), b = RopeManager->GetFinishPosition();
  return a + (b - a) * jumpRange;
}

void Rope::CalculateJumpPath() {
  PhysicsSimulation* sim = PhysicsSimulation::Instance();
  if (!sim) return;
  jumpPath = sim->RopeSimulation(GetJumpPosition(), *this);
  sim->ResetPlayer();
}

int RunS2RopeSpawn::SegmentCount(float distance, float segmentScale) {
  // Written as negations so that NaN falls in here as well; the result is at least one segment.
  // Distance 5 and scale 0.5 give floor(10) + 1 = 11.
  if (!(segmentScale > 0) || !(distance >= 0)) return 1;
  return static_cast<int>(std::floor(distance / segmentScale)) + 1;
}

int RunS2RopeSpawn::DragStartIndex(int k) {
  // The tail is roughly the last 30 percent, limited to 7 segments on long ropes: with 11 segments
  // it starts at 7, with 30 at 23.
  return 0.3f * static_cast<float>(k) > 7 ? k - 7 : static_cast<int>(std::floor(0.7f * static_cast<float>(k)));
}

Vector3 RunS2RopeSpawn::LocalStart() const {
  engine::Transform* top = FindChild(const_cast<engine::Transform&>(transform()), "rope_platform");
  return (top ? top->localPosition() : Vector3(0)) + Vector3(0, -1, 0);
}

Vector3 RunS2RopeSpawn::GetStartPosition() const { return transform().TransformPoint(LocalStart()); }

Vector3 RunS2RopeSpawn::GetFinishPosition() const {
  return ropeFinishPosition ? transform().TransformPoint(ropeFinishPosition->localPosition()) : GetStartPosition();
}

Rope* RunS2RopeSpawn::GetClosestRopePart(Vector3 point) const {
  Rope* best = nullptr;
  float bestDistance = 0;
  for (const auto& body : rigids) {
    if (!body) continue;
    Rope* part = body->GetComponent<Rope>();
    if (!part) continue;
    const float d = engine::SqrMagnitude(body->transform().position() - point);
    if (!best || d < bestDistance) {
      best = part;
      bestDistance = d;
    }
  }
  return best;
}

void RunS2RopeSpawn::Start() { Spawn(); }

void RunS2RopeSpawn::Spawn() {
  if (!ropeTemplate) {
    engine::Log::Error("rope \"" + gameObject().name() + "\" has no segment template");
    return;
  }
  // Must come before the segments are created, or this search could find their Rope components too
  // and take one as the settings source.
  for (Rope* r : gameObject().GetComponentsInChildren<Rope>(true))
    if (&r->gameObject() != ropeTemplate.get()) rope = r;
  if (rope)
    if (auto* mesh = rope->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
  startPosition = LocalStart();
  const Vector3 finish = ropeFinishPosition ? ropeFinishPosition->localPosition() : startPosition;
  // Half the length, because the segments below sit 2 * scale apart: a length of 10 gives 5, and
  // at scale 0.5 that is 11 segments spaced 1 apart, spanning 10.
  ropeDistance = 0.5f * engine::Magnitude(finish - startPosition);

  const float scale = ropeTemplate->transform().localScale().y;
  const int n = SegmentCount(ropeDistance, scale);
  rigids.clear();
  for (int i = 0; i < n; ++i) {
    engine::GameObject& segment = engine::Instantiate(*ropeTemplate, &transform());
    segment.SetName("RopePart " + std::to_string(i));
    segment.SetActive(true);
    segment.transform().SetLocalPosition(startPosition - Vector3(0, 2 * scale * static_cast<float>(i), 0));
    auto* body = segment.GetComponent<engine::Rigidbody>();
    if (!body) body = &segment.AddComponent<engine::Rigidbody>();
    // Each segment is held still while the chain is put together; the loop after this one frees
    // all but the first, which stays as the fixed anchor.
    body->SetIsKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    if (i >= 1)
      if (auto* joint = segment.GetComponent<engine::CharacterJoint>())
        joint->SetConnectedBody(rigids.back().get());
    rigids.push_back(body);
  }
  for (size_t i = 1; i < rigids.size(); ++i) rigids[i]->SetIsKinematic(false);
  // Sets the rope swinging. The force comes after the release, since a kinematic body ignores it;
  // a half-length of 5 gives 60.
  if (rigids.size() > 1) rigids.back()->AddForce(Vector3(ropeDistance * 12, 0, 0), engine::ForceMode::Force);

  if (rope)
    if (auto* box = rope->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  for (const auto& body : rigids) {
    Rope& part = body->GetComponent<Rope>() ? *body->GetComponent<Rope>() : body->gameObject().AddComponent<Rope>();
    part.rigid = body.get();
    part.RopeManager = this;
    if (rope) {
      part.exitForce = rope->exitForce;
      part.ropeMultiplier = rope->ropeMultiplier;
      part.exitDirection = rope->exitDirection;
      // The rope's own switch for the run force after the jump off holds for its segments too.
      part.disabledXVelocity = rope->disabledXVelocity;
      part.parentRope = rope.get();
    }
  }
  const int k = static_cast<int>(rigids.size());
  // Less drag lets the tail swing more freely. Segment 7 loses 0.7 and segment 10 loses 1.0.
  for (int i = DragStartIndex(k); i < k; ++i) {
    engine::Rigidbody& body = *rigids[static_cast<size_t>(i)];
    // A long rope would lower the far segments' drag below nothing: it stops at 0.
    body.SetDrag(std::max(0.0f, body.drag() - 0.1f * static_cast<float>(i)));
  }
  Vector3 p = transform().position();
  p.z = 0;
  transform().SetPosition(p);
}

// --- the runner's hold on it ---------------------------------------------------

bool RopeControl::StartRope(Rope* part) {
  Controller* c = control();
  if (!part || !c) return false;
  // The whole rope decides whether it may be taken and is remembered as the last platform, while
  // the hold itself is on the segment.
  Rope* whole = part->GetParentRope() ? part->GetParentRope() : part;
  if (!MayTake(*whole)) return false;
  activeRope = part;
  part->AddForce(c->GetMoveDirection());
  speedMultiplier = part->GetRopeSpeedMultiplier();
  exitDirection = part->GetExitDirection();
  exitForce = part->GetExitForce();
  moveForceState = part->disabledXVelocity;
  c->ResetVelocity();
  c->UpdateState(PlayerState::OnRope);
  c->ResetAreaForce();
  c->SetDoubleJumpState(true);
  c->SetAnimBool("OnRope", true);
  c->ResetAnimOffset();
  c->SetLastPlatform(whole);
  Vector3 p = c->transform().position();
  p.x = part->transform().position().x + kSnapX;
  p.z = 0;
  MoveRunner(*c, p);
  // An earlier climb must end first, or two loops would move the runner at once.
  StopAllCoroutines();
  StartCoroutine(Climb());
  return true;
}

engine::Routine RopeControl::Climb() {
  Controller* c = control();
  if (!c) co_return;
  // Climbing starts at a fifth of the full factor and eases up: with multiplier 1 and a frame of
  // 0.02 s, 0.2 becomes 0.2 + 0.8 * 0.04 = 0.232.
  climbFactor = speedMultiplier * 0.2f;
  float v = climbFactor * c->GetMoveSpeed();
  const float side = c->GetMoveDirection().x > 0 ? 1.0f : -1.0f;
  while (activeRope) {
    co_await engine::WaitForEndOfFrame();
    if (!activeRope) break;
    const float dt = engine::Time::deltaTime();
    const Vector3 segment = activeRope->transform().position();
    Vector3 p = c->transform().position();
    p.x = engine::Lerp(p.x, segment.x + ropeOffset.x * side, dt * 20);
    p.y += v * dt;
    p.z = segment.z + ropeOffset.z * side;
    MoveRunner(*c, p);
    climbFactor = engine::Lerp(climbFactor, speedMultiplier, dt * 2);
    v = climbFactor * c->GetMoveSpeed();
    // A null result, when no spawner or segment is found, ends the climb.
    activeRope = activeRope->GetClosestRope(*c);
  }
}

void RopeControl::ExitRope() {
  Controller* c = control();
  if (!c) return;
  StopAllCoroutines();
  activeRope = nullptr;
  c->SetAnimBool("OnRope", false);
  c->SetAnimBool("isJumped", true);
  // Old speed is cleared before the impulse; in the other order the reset could cancel the throw.
  c->ResetVelocity();
  c->SetMoveDirection(exitDirection);
  c->UpdateState(PlayerState::OnAir);
  c->UpdatePlayerPosition();
  c->AddForce(exitForce, engine::ForceMode::Impulse);
  if (moveForceState) c->DisableMoveForce();
}

void RopeControl::StopControl() {
  // Ends the climb only: activeRope, the animation and the player state remain as they were,
  // unlike after ExitRope.
  StopAllCoroutines();
}

}  // namespace race
