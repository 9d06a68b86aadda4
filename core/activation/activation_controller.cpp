/*
 * Carries a show or hide request from SetActive, at once or after a delay, to a state change that
 * each kind of controller answers in OnActiveChange. The end of an animation comes back through
 * the two Notify methods, which run the controller's own hook and then its listeners. A finished
 * hide is also counted by the hub, whose own hide ends when the count runs out and may in turn be
 * counted by a hub above it. The `active` flag is what the overrides read, so it is changed before
 * they run.
 */
#include "core/activation/activation_controller.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"

namespace UniActivation {

// --- base ---

void ActivationControllerBase::Awake() {
  // Hooks run first so that a hub has linked its children before the initial state is passed down
  // to them.
  OnAwake();
  SetActive(active);
}

void ActivationControllerBase::SetActive(bool value) {
  // `active` changes only when the request takes effect, so a repeated show during its delay gets
  // past this test and restarts the wait: with a delay of 0.5 s, asking at 0 and again at 0.3
  // shows at 0.8.
  if (!firstActive && active == value) return;
  firstActive = false;
  const char* name = value ? "DoRuntimeActive" : "DoRuntimeDeactive";
  const float delay = value ? activeDelay : deactiveDelay;
  CancelInvoke(name);
  if (delay <= 0) {
    value ? DoRuntimeActive() : DoRuntimeDeactive();
    return;
  }
  // The object may be destroyed during the delay; the handle then reads as none and the call does
  // nothing.
  engine::Ref<ActivationControllerBase> self(this);
  Invoke(name, delay, [self, value] {
    if (!self) return;
    value ? self->DoRuntimeActive() : self->DoRuntimeDeactive();
  });
}

void ActivationControllerBase::DoRuntimeActive() {
  active = true;
  // Raised before the hook and the listeners, so a slave asked to hide during them already sees
  // its master as showing.
  activationInProgress = true;
  OnActiveChange();
  onActiveChange.Invoke(this);
}

void ActivationControllerBase::DoRuntimeDeactive() {
  active = false;
  OnActiveChange();
  onActiveChange.Invoke(this);
}

void ActivationControllerBase::NotifyRuntimeActivationEnd() {
  // Lowered first, so listeners that ask already find the show finished.
  activationInProgress = false;
  OnActivationEnd();
  onActivationEnd.Invoke(this);
}

void ActivationControllerBase::NotifyRuntimeDeactivationEnd() {
  // The hub is told before this controller's own hook runs, so the last child to finish lets the
  // hub switch its object off first.
  if (ActivationControllerHub* hub = hub_.get()) hub->NotifyRuntimeChildDeactivationEnd();
  OnDeactivationEnd();
  onDeactivationEnd.Invoke(this);
}

void ActivationControllerBase::SetActivationControllerHub(ActivationControllerHub* hub) { hub_ = hub; }
ActivationControllerHub* ActivationControllerBase::activationControllerHub() const { return hub_.get(); }

// --- hub ---

void ActivationControllerHub::OnAwake() {
  for (auto& controller : controllers)
    if (controller) controller->SetActivationControllerHub(this);
}

void ActivationControllerHub::OnActiveChange() {
  // The hub's object goes on before its children are asked to show, since they cannot run under an
  // inactive parent. On a hide it stays on until they have finished.
  if (controlSceneObjectActivation && active) gameObject().SetActive(true);
  // Recounted on every change, so what an interrupted hide left over is dropped. Empty entries are
  // not counted, as they could never report.
  activatedChildrenCount_ = 0;
  for (auto& controller : controllers) {
    if (!controller) continue;
    ++activatedChildrenCount_;
    // A play-and-reverse child ends each hide once; one already hidden must tell this count again.
    if (!active && !controller->Active())
      if (auto* playAndReverse = dynamic_cast<ActivationController_Animator_PlayAndReverse*>(controller.get()))
        playAndReverse->RepeatHideEndReport();
    controller->SetActive(active);
  }
}

void ActivationControllerHub::NotifyRuntimeChildDeactivationEnd() {
  // With three children the count goes 3, 2, 1, 0, and the third report ends the hub's hide.
  --activatedChildrenCount_;
  if (activatedChildrenCount_ <= 0) NotifyRuntimeDeactivationEnd();
}

void ActivationControllerHub::OnDeactivationEnd() {
  if (controlSceneObjectActivation) gameObject().SetActive(false);
}

// --- animator ---

void ActivationController_Animator::ApplyControlledState() {
  if (controlAnimatorActivation && animator) animator->SetEnabled(active);
  if (controlSceneObjectActivation) gameObject().SetActive(active);
}

void ActivationController_Animator::OnActiveChange() {
  if (active) {
    ApplyControlledState();
  } else if (animator && animator->isActiveAndEnabled()) {
    // A hide only fires the trigger; the object and animator stay on so that the animation can
    // play, and are switched off in OnDeactivationEnd.
    animator->SetTrigger(deactiveTriggerName);
  }
}

void ActivationController_Animator::OnDeactivationEnd() { ApplyControlledState(); }

bool ActivationController_Animator::OnMessage(std::string_view name, const engine::MessageArg&) {
  // Returning false for other names marks the message as not handled here.
  if (name != "DeactivateAnimationEnd") return false;
  DeactivateAnimationEnd();
  return true;
}

// --- play and reverse ---

float ActivationController_Animator_PlayAndReverse::CurrentNormalizedTime_Raw() const {
  if (!animator || !animator->isInitialized()) return 0;
  // A state's time can run past either end, so it is clamped before being compared with 0 and 1.
  return engine::Clamp01(animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
}

float ActivationController_Animator_PlayAndReverse::CurrentNormalizedTime() const {
  const float raw = CurrentNormalizedTime_Raw();
  // After the flip, 0 means hidden and 1 shown whichever way the clip was made: a raw 0.25 reads
  // as 0.75.
  return reverse ? 1 - raw : raw;
}

void ActivationController_Animator_PlayAndReverse::ApplyControlledState() {
  if (animator) animator->SetEnabled(active);
  if (controlSceneObjectActivation) gameObject().SetActive(active);
}

void ActivationController_Animator_PlayAndReverse::OnActiveChange() {
  if (!active) {
    hideEndReported_ = false;
    PlayReverse();
  } else {
    // Must come before Play: switching the object on can run OnEnable, which sets the speed to 0
    // and would stop an animation already started.
    ApplyControlledState();
    Play();
  }
}

void ActivationController_Animator_PlayAndReverse::Play() {
  if (animator && animator->isInitialized()) PlayState(1);
}

void ActivationController_Animator_PlayAndReverse::PlayReverse() {
  if (animator && animator->isInitialized()) PlayState(-1);
}

void ActivationController_Animator_PlayAndReverse::PlayState(float direction) {
  if (!animator) return;
  if (reverse) direction = -direction;
  float start;
  // The first play after enabling starts at the end it moves away from. Later ones carry on from
  // the present position, so a show turned back at 0.6 runs from 0.6 down to 0.
  if (firstPlay) {
    start = direction >= 0 ? 0.0f : 1.0f;
    firstPlay = false;
  } else {
    start = CurrentNormalizedTime_Raw();
  }
  if (stateName.empty()) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.state) animator->Play(info.state->name, 0, start);
  } else {
    animator->Play(stateName, 0, start);
  }
  // The sign gives the direction, so the played state must take its speed from this parameter; a
  // hide at speed 2 writes -2.
  animator->SetFloat(speedParameterName, direction * speed);
}

void ActivationController_Animator_PlayAndReverse::OnEnable() {
  if (animator && animator->isInitialized()) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.state) animator->Play(info.state->name, 0, enableTime);
    // With speed 0 and an update of no time, the pose at enableTime is applied at once and then
    // holds until a play.
    animator->SetFloat(speedParameterName, 0);
    animator->Update(0);
  }
  firstPlay = true;
  // With controlSceneObjectActivation set, an object switched on from elsewhere while `active` is
  // false goes off again here.
  ApplyControlledState();
}

void ActivationController_Animator_PlayAndReverse::LateUpdate() {
  if (!active && !hideEndReported_ && CurrentNormalizedTime() <= 0) {
    // Set before notifying, because the calls that follow may lead back to this controller.
    hideEndReported_ = true;
    NotifyRuntimeDeactivationEnd();
  }
  if (activationInProgress && CurrentNormalizedTime() >= 1) NotifyRuntimeActivationEnd();
}

void ActivationController_Animator_PlayAndReverse::OnDeactivationEnd() { ApplyControlledState(); }

// --- slave ---

void ActivationController_Animator_Slave::Awake() {
  // Replaces the base Awake, so the stored state is not applied at the start; the first SetActive
  // does that.
  if (master) masterListener_ = master->onActivationEnd.AddListener(this, &ActivationController_Animator_Slave::OnMasterActivationEnd);
}

void ActivationController_Animator_Slave::OnDestroy() {
  // The master may already be gone: its handle then reads as none and there is nothing to leave.
  if (master) master->onActivationEnd.RemoveListener(masterListener_);
}

void ActivationController_Animator_Slave::OnActiveChange() {
  if (active) {
    // A hide requested while the master is still showing is left for OnMasterActivationEnd, which
    // applies whatever `active` holds by then.
    gameObject().SetActive(true);
  } else if (!(master && master->ActivationInProgress())) {
    gameObject().SetActive(false);
  }
}

void ActivationController_Animator_Slave::OnMasterActivationEnd(ActivationControllerBase*) {
  gameObject().SetActive(active);
}

}  // namespace UniActivation
