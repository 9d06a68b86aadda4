/*
 * Small components and state hooks that switch animators on and off, pass parameters to them or
 * restore a pose around them. The components act in their own enable, disable and late update
 * calls, while the hooks are called by the animator on entering a state and act on the animator
 * they are given.
 */
#include "core/activation/animator_utilities.h"

#include "core/activation/activation_controller.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace UniActivation {

void ActivateAnimatorOnEnable::OnEnable() {
  // The lookup result is kept, so later enables skip the search.
  if (!animator) animator = GetComponent<engine::Animator>();
  if (animator) animator->SetEnabled(true);
}

void DeactivateAnimatorOnStateEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetEnabled(false);
}

void ActivationController_Animator_DeactivateAnimationEnd::OnStateEnter(engine::Animator& animator,
                                                                        const engine::AnimatorStateInfo&, int) {
  // The controller is looked for on the animator's own object; if it is elsewhere, entering the
  // state ends no hide.
  if (auto* controller = animator.GetComponent<ActivationController_Animator>()) controller->DeactivateAnimationEnd();
}

}  // namespace UniActivation

namespace UniAnimator {

void EnhancedAnimatorController::SetTrigger(const std::string& name, bool resetOnNextFrame) {
  // Queued even without an animator; a name queued twice is simply reset twice.
  if (resetOnNextFrame) triggerToResetNames.push_back(name);
  if (animator) animator->SetTrigger(name);
}

void EnhancedAnimatorController::SetBool(const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void EnhancedAnimatorController::SetFloat(const std::string& name, float value) {
  if (animator) animator->SetFloat(name, value);
}

void EnhancedAnimatorController::LateUpdate() {
  if (animator)
    for (const std::string& name : triggerToResetNames) animator->ResetTrigger(name);
  // Cleared outside the test, so names do not pile up while there is no animator.
  triggerToResetNames.clear();
}

void ForceAnimatorUpdateOnEnable::Awake() { animator = GetComponent<engine::Animator>(); }

void ForceAnimatorUpdateOnEnable::OnEnable() {
  // An update of zero seconds applies the pose without moving the animation on.
  if (animator) animator->Update(0);
}

void ResetTransformToInitialValuesOnDisable::Awake() {
  // Taken once, so later changes to the pose do not alter what is restored.
  localPosition = transform().localPosition();
  localRotation = transform().localRotation();
  localScale = transform().localScale();
}

void ResetTransformToInitialValuesOnDisable::OnDisable() {
  transform().SetLocalPosition(localPosition);
  transform().SetLocalRotation(localRotation);
  transform().SetLocalScale(localScale);
}

void StateHook_DeactivateAnimator::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // The forced update below can enter this same state again. That inner call returns here, and the
  // outer one goes on to switch the animator off; without the flag the two could call each other
  // endlessly.
  if (forceUpdate) return;
  if (forceUpdateBeforeDeactivation) {
    forceUpdate = true;
    animator.Update(0);
    forceUpdate = false;
  }
  animator.SetEnabled(false);
}

}  // namespace UniAnimator
