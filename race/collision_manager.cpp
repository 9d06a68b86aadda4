/*
 * Turns the engine's touch callbacks into effects on this object's runner. Each callback passes
 * the other object to a Dispatch method, which tries its rules from top to bottom and stops at the
 * first that applies, so the order decides when an object carries several course components. Apart
 * from root motion, nothing happens unless the runner is playing. Rules for attached movement also
 * check the runner's state, so that a movement already under way is not started again.
 */
#include "race/collision_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_types.h"
#include "engine/time/time.h"
#include "race/attached_controls.h"
#include "race/coin_manager.h"
#include "race/controller.h"
#include "race/course_objects.h"
#include "race/root_motion_manager.h"
#include "race/rope.h"
#include "race/swing.h"

namespace race {

// The limit equals a length of 0.00001, so rounding noise counts as the same direction. Opposite
// unit vectors give 4 and differ.
bool DirectionsDiffer(Vector3 a, Vector3 b) { return engine::SqrMagnitude(a - b) >= 1e-10f; }

// Start runs this again, which finds controls added after the first call. A control the runner
// lacks stays empty, and the rules test for that before use.
void CollisionManager::Awake() {
  control = GetComponent<Controller>();
  ziplineControl = GetComponent<ZiplineControl>();
  poleControl = GetComponent<PoleControl>();
  ladderControl = GetComponent<LadderControl>();
  ropeControl = GetComponent<RopeControl>();
  swingControl = GetComponent<SwingControl>();
  airBootsControl = GetComponent<AirBootsControl>();
}

void CollisionManager::OnTriggerEnter(engine::Collider& other) { DispatchTriggerEnter(other.gameObject()); }
void CollisionManager::OnTriggerStay(engine::Collider& other) { DispatchTriggerStay(other.gameObject()); }
void CollisionManager::OnCollisionEnter(const engine::Collision& c) {
  // Contacts without a game object are skipped.
  if (c.gameObject()) DispatchContactBegin(*c.gameObject());
}
void CollisionManager::OnCollisionExit(const engine::Collision& c) {
  if (c.gameObject()) DispatchContactEnd(*c.gameObject());
}

DispatchStep CollisionManager::DispatchTriggerEnter(engine::GameObject& other) {
  Controller* c = control.get();
  if (!c) return DispatchStep::None;
  // Stands before the isGamePlaying check and does not return, so root motion can start outside
  // play and the same object can still match a rule below.
  if (other.CompareTag("RootMotion"))
    if (engine::GameObject* model = c->ModelObject())
      if (auto* motion = model->GetComponent<RootMotionManager>()) motion->MotionCollision();
  if (!c->isGamePlaying) return DispatchStep::None;
  const PlayerState state = c->GetState();

  // Counts only when the runner moves along the finish direction; the dot product is negative for
  // a runner going the wrong way, who then falls through to the later rules.
  if (auto* finish = other.GetComponent<LevelFinish>();
      finish && engine::Dot(engine::Normalized(c->moveDirection), finish->GetFinishDirection()) > 0) {
    c->OnLapFinished(finish);
    return DispatchStep::Finish;
  }
  // A coin already taken in this step (pooled, hidden) counts no more.
  if (auto* coin = other.GetComponent<Coin>(); coin && !c->isAIPlayer && coin->gameObject().activeInHierarchy()) {
    c->UpdateCointCount();
    // Pooling hides the coin, which makes the active check above fail on a second touch.
    coin->PoolCoin();
    return DispatchStep::Coin;
  }
  if (auto* check = other.GetComponent<DirectionCheck>();
      check && DirectionsDiffer(c->moveDirection, check->MoveDirection) && state != PlayerState::OnZipline) {
    c->SetMoveDirection(check->MoveDirection);
    return DispatchStep::Direction;
  }
  // TrampolineJump stamps the jump time, so another touch within 0.1 s does not launch the runner
  // twice.
  if (auto* tramp = other.GetComponent<Trampoline>();
      tramp && engine::Time::time() - c->GetLastJumpTime() > 0.1f) {
    // The order matters: OnAir is set before DisableMoveForce, whose routine waits for the runner
    // to leave that state, and the velocity is cleared before the launch, so the jump impulse is
    // not added to the old run speed.
    if (tramp->disabledXVelocity) {
      c->SetMoveDirection(tramp->GetMoveDirection());
      c->UpdateState(PlayerState::OnAir);
      c->ResetVelocity();
      c->DisableMoveForce();
    }
    c->TrampolineJump(tramp->GetJumpDirection());
    return DispatchStep::Trampoline;
  }
  if (auto* area = other.GetComponent<ForceArea>()) {
    area->ApplyAreaForce(*c);
    return DispatchStep::ForceArea;
  }
  if (auto* brk = other.GetComponent<BreakForce>()) {
    c->AddForce(brk->GetBreakDirection(), engine::ForceMode::VelocityChange);
    return DispatchStep::BreakForce;
  }
  if (auto* pole = other.GetComponent<PolePlatform>(); pole && state != PlayerState::OnPole) {
    // The step is reported as handled even when the runner has no such control; this holds for the
    // other attached movements too.
    if (poleControl) poleControl->StartPole(pole);
    return DispatchStep::Pole;
  }
  if (auto* rope = other.GetComponent<Rope>(); rope && state != PlayerState::OnRope) {
    if (ropeControl) ropeControl->StartRope(rope->GetClosestRope(*c));
    return DispatchStep::Rope;
  }
  // Also checked in DispatchTriggerStay, for a runner who takes the rope while already inside the
  // exit.
  if (other.GetComponent<RopeExit>() && state == PlayerState::OnRope) {
    if (ropeControl) ropeControl->ExitRope();
    return DispatchStep::RopeExit;
  }
  if (other.GetComponent<LadderExit>() && state == PlayerState::OnLadder) {
    if (ladderControl) ladderControl->ExitLadder();
    return DispatchStep::LadderExit;
  }
  if (auto* teleport = other.GetComponent<Teleport>()) {
    teleport->TeleportPlayer(*c);
    return DispatchStep::Teleport;
  }
  if (auto* speed = other.GetComponent<SpeedArea>()) {
    c->UpdateSpeedMultiplier(speed->GetSpeedMultiplier());
    return DispatchStep::SpeedArea;
  }
  if (auto* boots = other.GetComponent<AirBootsPlatform>(); boots && state != PlayerState::OnAirBoots) {
    if (airBootsControl) airBootsControl->StartAirBoots(boots);
    return DispatchStep::AirBoots;
  }
  return DispatchStep::None;
}

// Ziplines, ladders and swings are tested here rather than on entry, so a runner who stays inside
// the trigger can still attach on a later step. The state checks stop a restart on each step.
void CollisionManager::DispatchTriggerStay(engine::GameObject& other) {
  Controller* c = control.get();
  if (!c || !c->isGamePlaying) return;
  const PlayerState state = c->GetState();
  if (auto* zip = other.GetComponent<Zipline>(); zip && state != PlayerState::OnZipline) {
    if (ziplineControl) ziplineControl->StartZipline(zip);
    return;
  }
  if (auto* ladder = other.GetComponent<LadderPlatform>(); ladder && state != PlayerState::OnLadder) {
    if (ladderControl) ladderControl->StartLadder(ladder);
    return;
  }
  if (auto* swing = other.GetComponent<Swing>(); swing && state != PlayerState::OnSwing) {
    // The swing itself starts even if this runner has no swing control.
    swing->StartSwing();
    if (swingControl) swingControl->StartSwing(swing);
    return;
  }
  if (auto* area = other.GetComponent<ForceArea>()) {
    area->ApplyAreaForce(*c);
    return;
  }
  if (other.GetComponent<RopeExit>() && state == PlayerState::OnRope)
    if (ropeControl) ropeControl->ExitRope();
}

void CollisionManager::DispatchContactBegin(engine::GameObject& other) {
  Controller* c = control.get();
  if (!c || !c->isGamePlaying) return;
  if (auto* flip = other.GetComponent<FlipPlatform>()) {
    // Multiplies the runner's speed factor; DispatchContactEnd applies the inverse. A platform of
    // 2 takes 1 to 2 on contact and back to 1 on leaving.
    c->UpdateSpeedMultiplier(flip->GetSpeedMultipler());
    return;
  }
  if (auto* ramp = other.GetComponent<Ramp>(); ramp && c->GetState() != PlayerState::OnRamp) {
    engine::Log::Info("ramp");
    c->SetMoveDirection(ramp->GetRampDirection());
  }
}

void CollisionManager::DispatchContactEnd(engine::GameObject& other) {
  Controller* c = control.get();
  if (!c || !c->isGamePlaying) return;
  // The test for 0 keeps the division below defined.
  if (auto* flip = other.GetComponent<FlipPlatform>(); flip && flip->GetSpeedMultipler() != 0)
    c->UpdateSpeedMultiplier(1 / flip->GetSpeedMultipler());
}

}  // namespace race
