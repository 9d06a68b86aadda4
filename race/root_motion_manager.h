#pragma once
// A scripted animation that moves the model by itself when the runner reaches
// a marked spot, after which the runner object is brought to where the model
// ended. Meanwhile the runner is out of play (its own forces, inputs and the
// course's triggers pause), and only then does the animation move the model.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/race_types.h"

namespace engine {
class CapsuleCollider;
}

namespace race {

class Controller;

class RootMotionManager final : public engine::Component, public engine::AnimatorMoveHandler {
 public:
  bool applyRootMotion = false;
  engine::Ref<Controller> control;
  Vector3 animLocalPosition{0};
  Vector3 controlOffset{0};
  engine::Ref<engine::CapsuleCollider> coll;

  void Start() override;
  void MotionCollision();
  void StartRootMotion();
  void EndMotion();
  void ExitRootMotion();
  // The animator's root-motion step: the clip's own motion moves the model while a sequence runs.
  void OnAnimatorMove() override;

 private:
  engine::Routine Watch();
  engine::Coroutine watch_;
};

// On the last state of the root-motion sequence: its exit ends the sequence.
class MotionAnimation final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace race
