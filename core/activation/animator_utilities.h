#pragma once
// Small animator helpers and the state hooks that end hides or switch an animator off.

#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
}

namespace UniActivation {

// Enables the animator (its own object's when none is set) whenever this component is enabled.
class ActivateAnimatorOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  void OnEnable() override;
};

// State hook: switches the animator off when its state is entered.
class DeactivateAnimatorOnStateEnter : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// State hook on the last state of a hide animation: ends the hide of the animator's controller.
class ActivationController_Animator_DeactivateAnimationEnd : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace UniActivation

namespace UniAnimator {

// Triggers that live for one frame, and pass-through parameters.
class EnhancedAnimatorController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<std::string> triggerToResetNames;

  // With resetOnNextFrame the trigger is reset after this frame's evaluation, used or not.
  void SetTrigger(const std::string& name, bool resetOnNextFrame);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);

  void LateUpdate() override;
};

// Evaluates the animator once when enabled, so the first drawn frame has the right pose.
class ForceAnimatorUpdateOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  void Awake() override;
  void OnEnable() override;
};

// Puts the object's local pose back to what it was at creation whenever this is disabled.
class ResetTransformToInitialValuesOnDisable : public engine::Component {
 public:
  engine::Vector3 localPosition{0};
  engine::Quaternion localRotation{1, 0, 0, 0};
  engine::Vector3 localScale{1};
  void Awake() override;
  void OnDisable() override;
};

// State hook: optionally evaluates the animator once more, then switches it off.
class StateHook_DeactivateAnimator : public engine::StateMachineBehaviour {
 public:
  explicit StateHook_DeactivateAnimator(bool forceUpdateBeforeDeactivation = false)
      : forceUpdateBeforeDeactivation(forceUpdateBeforeDeactivation) {}
  bool forceUpdateBeforeDeactivation = false;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

 private:
  bool forceUpdate = false;  // set while its own forced evaluation re-enters
};

}  // namespace UniAnimator
