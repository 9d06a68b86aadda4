#include "race/root_motion_manager.h"

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "race/controller.h"
#include "race/physics_extensions.h"

namespace race {

void RootMotionManager::Start() {
  control = GetComponentInParent<Controller>();
  if (!control) return;
  coll = control->GetComponent<engine::CapsuleCollider>();
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetApplyRootMotion(true);
  animLocalPosition = transform().localPosition();
  controlOffset = control->transform().position() - transform().position();
}

void RootMotionManager::MotionCollision() {
  if (!control) return;
  if (applyRootMotion)
    EndMotion();
  else
    StartRootMotion();
  applyRootMotion = !applyRootMotion;
}

void RootMotionManager::OnAnimatorMove() {
  if (!applyRootMotion) return;
  if (auto* anim = GetComponent<engine::Animator>()) anim->ApplyBuiltinRootMotion();
}

void RootMotionManager::StartRootMotion() {
  engine::Log::Info("StartRootMotion");
  control->ResetVelocity();
  control->SetAnimTrigger("Motion");
  control->isGamePlaying = false;
  // Marks the sequence as the runner's, so a reset meanwhile (a finish, a new race) is told apart.
  control->inRootMotion = true;
  if (watch_.running()) StopCoroutine(watch_);
  watch_ = StartCoroutine(Watch());
}

engine::Routine RootMotionManager::Watch() {
  co_await engine::WaitForSeconds(0.3f);
  for (;;) {
    if (!control || !coll) co_return;
    // Reset while the sequence ran: it is over, and the next spot starts a new one.
    if (!control->inRootMotion) {
      applyRootMotion = false;
      co_return;
    }
    engine::Transform& runner = control->transform();
    const Vector3 back = runner.position();
    runner.SetPosition(transform().position() + controlOffset);
    const auto hits = PhysicsExtensions::OverlapCapsule(*coll, engine::Physics::DefaultRaycastLayers,
                                                        engine::QueryTriggerInteraction::UseGlobal);
    runner.SetPosition(back);
    for (const auto& c : hits)
      if (c && c->gameObject().CompareTag("RootMotion")) {
        EndMotion();
        co_return;
      }
    co_await engine::NextFrame();
  }
}

void RootMotionManager::EndMotion() {
  engine::Log::Info("EndMotion");
  if (control) control->SetAnimTrigger("Motion");
}

void RootMotionManager::ExitRootMotion() {
  engine::Log::Info("ExitRootMotion");
  if (watch_.running()) StopCoroutine(watch_);
  applyRootMotion = false;
  if (!control) return;
  Vector3 moved = transform().position() + controlOffset - control->transform().position();
  // The model stands off the course's plane by its runner's display offset, which changes after the
  // offset is taken; the runner itself stays on the plane, or it would leave the floors.
  moved.z = 0;
  control->transform().SetPosition(control->transform().position() + moved);
  transform().SetPosition(transform().position() - moved);
  // The end mark and the clip's own end may both have said "Motion"; what is left must not start another.
  if (auto* anim = GetComponent<engine::Animator>()) anim->ResetTrigger("Motion");
  // A runner that finished or was reset meanwhile stays out of the race.
  if (!control->inRootMotion) return;
  control->inRootMotion = false;
  control->isGamePlaying = true;
  control->SetAfterMotionSpeed(1);
}

void MotionAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* manager = animator.GetComponent<RootMotionManager>()) manager->ExitRootMotion();
}

}  // namespace race
